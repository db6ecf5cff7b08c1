#pragma once
// The text forms of numbers in table fields, independent of the process locale: numeric
// fields hold right-aligned decimal text with a "." and a fixed count of decimals.

#include <string>
#include <string_view>

enum class Number4State { Blank, Valid, Invalid };

// Reads a field's number: blanks (and NUL padding) around it are ignored; all blanks is
// Blank (value 0); anything that is not one plain decimal number (a ',' point, '*'
// overflow, embedded blanks, two signs) is Invalid (value 0).
Number4State ParseNumber4(std::string_view text, double &value);

// Writes v with dec decimals, right-aligned in width characters. False (out unchanged)
// when the number does not fit; never writes '*' and never cuts digits.
bool FormatNumber4(double v, int width, int dec, std::string &out);

// As FormatNumber4, into exactly width characters at out (width at most 64).
bool FormatNumberInto4(double v, int width, int dec, char *out);

// Like dBASE STR(): as FormatNumber4, but a number that does not fit gives width '*'.
std::string Str4(double v, int width, int dec);
// The same into exactly width characters at out, without allocating.
void Str4Into(double v, int width, int dec, char *out);

// Order-preserving 8-byte key of a number (memcmp order equals numeric order).
void EncodeNumberKey4(double v, char *out8);
double DecodeNumberKey4(const char *in8);
