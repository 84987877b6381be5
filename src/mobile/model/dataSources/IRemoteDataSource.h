#pragma once

#include "mobile/ui/IDataSource.h"

namespace mobile::model::dataSources {

// A source that may load from the backend: after synchronize(), until a load
// has delivered data, it is not satisfied with held data that is not current.
class IRemoteDataSource : public ui::IDataSource {
public:
    virtual void synchronize() = 0;
};

}  // namespace mobile::model::dataSources
