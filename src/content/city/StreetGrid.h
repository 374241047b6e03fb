#pragma once
// The city's streets as lines a car can follow: the centre lines of the streets along x and of
// those along z. A route from one place to another goes onto the nearest street, along at most
// two more streets with a turn at each crossing, and off again at the street nearest the goal, so
// a car driven along it keeps off the blocks (a person's navigation path cuts across them).
#include <vector>

#include "content/city/CityLayout.h"
#include "platform/core/Math.h"

namespace content::city {

class StreetGrid {
public:
    StreetGrid() = default;
    explicit StreetGrid(const CityLayout& city);

    bool empty() const { return x_lines_.empty() || z_lines_.empty(); }
    // The corners of the way from `from` to `to`: the place where it joins the nearest street,
    // each crossing it turns at, where it leaves the street, then `to`. Empty without streets.
    std::vector<vc::Vec3> route(const vc::Vec3& from, const vc::Vec3& to) const;

private:
    struct OnStreet {
        vc::Vec3 at{0.0f};
        bool on_x_line = false;  // on a street along z (a line of constant x)
        float line = 0.0f;       // that constant
    };
    OnStreet nearest(const vc::Vec3& p) const;
    static float nearest_of(const std::vector<float>& lines, float v);

    std::vector<float> x_lines_;  // x of the streets along z
    std::vector<float> z_lines_;  // z of the streets along x
    float min_x_ = 0.0f, max_x_ = 0.0f, min_z_ = 0.0f, max_z_ = 0.0f;
};

}  // namespace content::city
