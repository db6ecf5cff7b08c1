#include "model/ModelDocument.h"

#include "platform/mfc/CObject.h"
#include "settings/COrvalinApp.h"

IModelDocument *GetModelDocument() {
    return dynamic_cast<IModelDocument *>(theApp.QueryDocInfo(DI_DOCUMENT).AsObject());
}

bool IsMultiOccupancy() {
    return theApp.QueryDocInfo(DI_IS_MULTI).AsInt() != 0;
}
