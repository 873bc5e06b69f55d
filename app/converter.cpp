// PLACEHOLDER: replaced by the converter window.
