/*
 * Registers the store module's view classes through defineStoreViews(), its only step.
 */
#include "mobile/module/store/DoStoreMappingCommand.h"

#include "mobile/module/store/StoreViews.h"

namespace mobile::module::store {

void DoStoreMappingCommand::execute() { defineStoreViews(); }

}  // namespace mobile::module::store
