#pragma once

#include <functional>
#include <tuple>
#include <utility>

namespace mobile::util {

// Binds fixed arguments to a callback. The result takes any arguments and
// calls `method` with the bound values only (PassArgs false: its own
// arguments are ignored), or with its own arguments followed by the bound
// values (PassArgs true); it returns what `method` returns.
//
//   auto onLoaded = closure<true>(&storeRows, categoryId);   // onLoaded(rows) -> storeRows(rows, categoryId)
//   auto onClick  = closure(&select, item);                  // onClick(event) -> select(item)
template <bool PassArgs = false, class F, class... Bound>
auto closure(F method, Bound... params) {
    return [method = std::move(method), bound = std::make_tuple(std::move(params)...)](auto&&... args) mutable {
        if constexpr (PassArgs) {
            return std::apply(
                [&](auto&... b) { return std::invoke(method, std::forward<decltype(args)>(args)..., b...); }, bound);
        } else {
            ((void)args, ...);
            return std::apply([&](auto&... b) { return std::invoke(method, b...); }, bound);
        }
    };
}

}  // namespace mobile::util
