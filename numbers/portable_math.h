// e^x, the natural logarithm and the complementary error function, the same
// to the bit in the native build and in WebAssembly (the C libraries' own
// differ in the last bit). Special values as the C library gives them.
#pragma once

namespace numbers {

double portable_exp(double x);
double portable_log(double x);
double portable_erfc(double x);

}  // namespace numbers
