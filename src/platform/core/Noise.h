#pragma once
// Smooth two-dimensional gradient (Perlin) noise with values from 0 to 1: the same point always
// gives the same value, and nearby points give nearby values.
namespace vc {

float perlin_noise(float x, float y);

}  // namespace vc
