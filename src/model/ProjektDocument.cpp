#include "model/ProjektDocument.h"

#include "app/COrvalinApp.h"
#include "platform/mfc/CObject.h"

IProjektDocument* GetProjektDocument() {
    return dynamic_cast<IProjektDocument*>(theApp.QueryDocInfo(DI_DOCUMENT).AsObject());
}
