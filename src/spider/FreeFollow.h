#pragma once
// A walker of free play who leaves its path to chase the spider from 10 and catches it at 2
// (its walk flag is "M_walk").
#include "spider/FreeChaser.h"

namespace spider {

class FreeFollow : public FreeChaser {
public:
    FreeFollow() : FreeChaser("M_walk") {}
};

}  // namespace spider
