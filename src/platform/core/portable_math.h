#pragma once
// Sines, cosines and arc tangents worked out with additions, multiplications, divisions and
// square roots alone, which IEEE arithmetic rounds the same way on every processor. The C
// libraries' own functions may round a last bit differently from one another (a phone's is not
// a desktop's), and a match played in lockstep on two devices must come out the same on both.
// Accurate to about a unit in the last place of a double, so rounded to float they give the
// correctly rounded result all but very rarely. Arguments are radians, reduced accurately for
// |x| below a million (beyond it a sine is still a sine, but a rougher one).
namespace platform::portable {

double sin(double x);
double cos(double x);
double tan(double x);
double atan2(double y, double x);
double asin(double x);  // NaN outside [-1, 1]
double acos(double x);  // NaN outside [-1, 1]

inline float sin(float x) { return static_cast<float>(sin(static_cast<double>(x))); }
inline float cos(float x) { return static_cast<float>(cos(static_cast<double>(x))); }
inline float tan(float x) { return static_cast<float>(tan(static_cast<double>(x))); }
inline float atan2(float y, float x) { return static_cast<float>(atan2(static_cast<double>(y), static_cast<double>(x))); }
inline float asin(float x) { return static_cast<float>(asin(static_cast<double>(x))); }
inline float acos(float x) { return static_cast<float>(acos(static_cast<double>(x))); }

}  // namespace platform::portable
