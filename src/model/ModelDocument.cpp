#include "model/ModelDocument.h"

#include "app/COrvalinApp.h"
#include "platform/mfc/CObject.h"

IModelDocument *GetModelDocument() {
    return dynamic_cast<IModelDocument *>(theApp.QueryDocInfo(DI_DOCUMENT).AsObject());
}

bool IsMultiOccupancy() {
    return theApp.QueryDocInfo(DI_IS_MULTI).AsInt() != 0;
}
