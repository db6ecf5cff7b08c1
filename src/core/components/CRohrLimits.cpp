// The limits of the pipe sections in the settings: read once per kind.

#include "components/CRohrPrivate.h"

#include "model/CVRQBase.h"
#include "platform/mfc/NumberText.h"
#include "settings/COrvalinApp.h"

void LoadPipeLimits(PipeLimits &l, const PipeLimitKeys &keys) {
    auto read = [&](const char *key, const char *def) {
        return StringToDouble(theApp.GetProfileString(keys.limitSection, key, def));
    };
    l.lMin = read("Lmin", ".01");
    l.lMax = keys.lMaxFixed >= 0.0 ? keys.lMaxFixed : read("Lmax", keys.lMaxDefault);
    l.hMin = read("Hmin", keys.hMinDefault);
    l.hMax = read("Hmax", keys.hMaxDefault);
    l.dhMin = read("Dhmin", "0.05");
    l.dhMax = read("Dhmax", "2.0");
    l.wdwMax = read("Wdwmax", "10.0");
    l.waMin = read("Wamin", "0.0001");
    l.waMax = read("Wamax", "1.0");
    l.rMin = read("Rmin", "0.0005");
    l.rMax = read("Rmax", "0.005");
    l.rVor = read("R_VOR", "0.001");
    const CString def = "1280 # 0x0500";
    unsigned short *units[] = {&l.u1036, &l.u1039, &l.u1196, &l.u1043, &l.u1044,
                               &l.u1051, &l.u1047, &l.u1088, &l.u1198, &l.u1089};
    const unsigned short ids[] = {1036, 1039, 1196, 1043, 1044, 1051, 1047, 1088, 1198, 1089};
    for (int i = 0; i < 10; ++i)
        *units[i] = CVRQBase::ReadUnit(keys.unitSection, ids[i], def);
}
