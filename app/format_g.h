// The C99 printf "%g" of a double, correctly rounded, without any printf:
// the Windows runtime's own printf prints three-digit exponents and rounds some
// values from a shortened decimal form, and mingw's would double the exe's size.
#pragma once

// Characters of the longest text FormatG writes ("-1.79769e+308").
constexpr int FORMAT_G_MAX = 13;
// Bytes that hold any text FormatG writes and its NUL.
constexpr int FORMAT_G_BYTES = FORMAT_G_MAX + 1;

// Writes what printf("%g", value) writes: 6 significant digits rounded to nearest
// (ties to even) from the exact binary value, trailing zeros and point removed,
// exponent form for decimal exponents below -4 or from 6 on; "inf", "-inf",
// "nan" (mingw's texts: no sign on a NaN). Returns the length written. When the
// text and its NUL do not fit in capacity bytes, writes "" (if capacity > 0)
// and returns -1: a number cut short would read as another number.
int FormatG(double value, char* out, int capacity);
