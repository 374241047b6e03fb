#pragma once
// A walker of free play who leaves its path to chase the spider from 10 and catches it at 2
// (its walk flag is "F_walk").
#include "spider/FreeChaser.h"

namespace spider {

class FFreeWalk : public FreeChaser {
public:
    FFreeWalk() : FreeChaser("F_walk") {}
};

}  // namespace spider
