/*
 * Lets a caller ask any implementing object to refresh itself.
 */
#pragma once

namespace common::collections {

class Refreshable {
public:
    virtual ~Refreshable() = default;
    virtual void refresh() = 0;
};

}  // namespace common::collections
