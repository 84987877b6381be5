#pragma once

#include <nlohmann/json.hpp>

namespace demo::backend {

// The most products --scale-products takes.
inline constexpr long long kMaxScaledProducts = 500000;

// Adds `count` generated prints to the stock data, for measuring the stock
// pipeline on a large catalogue: products 1000001 on in the prints maincat
// ("D"), each with five quantity price breaks (1, 10, 50, 100, 500) and a
// link into the first prints group level. The same count always gives the
// same rows. The prints share one picture, so the start draws no more.
void addScaledProducts(nlohmann::json& stock, long long count);

}  // namespace demo::backend
