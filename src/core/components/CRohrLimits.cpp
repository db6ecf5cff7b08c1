// The limits of the pipe sections in the settings: read once per kind.

#include "components/CRohrPrivate.h"

#include "components/CRohr.h"

#include "model/CVRQBase.h"
#include "platform/mfc/NumberText.h"
#include "settings/COrvalinApp.h"
#include "values/CMEinheitListe.h"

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

void CRohr::DefineSectionValues(const PipeLimits &l, const SectionValueVariant &v) {
    constexpr unsigned short kBeliebig = 0xFFFF;
    m_L.DefineValue(1036, 0, v.lStatus, 12, 8, l.u1036, EH_M, 1192, 0, 59, l.lMin, l.lMax, 0);
    m_H.DefineValue(1037, 0, v.hStatus, v.hActions, 4, l.u1036, EH_M, 1191, v.hState, 60, v.hMin, l.hMax, 0);
    m_QForm.DefineValue(1073, 0, 57, 10, 4, 0, 0, 0, 0, 0, 0.0, 0.0, 0);
    m_Dh.DefineValue(1039, 0, 275, 45, 4, l.u1039, EH_M, 1189, 0, 63, l.dhMin, l.dhMax, 0);
    m_Weite2.DefineValue(1186, 0, v.weite2Status, 12, 4, l.u1039, EH_M, v.weite2UnitLabel, 0, 64, l.dhMin,
                         l.dhMax, 0);
    m_Weite1.DefineValue(1039, 0, 221, 44, 4, l.u1039, EH_M, 1189, 0, 65, l.dhMin, l.dhMax, 0);
    m_WandArt.DefineValue(1075, 0, 143, 11, 4, 0, 0, 0, v.wandArtState, 0, 0.0, 0.0, 0);
    m_Wdw.DefineValue(1061, 0, v.wdwStatus, v.wdwActions, 8, EH_M2K_W, EH_M2K_W, 0, v.wdwState, 67, 0.0,
                      l.wdwMax, 0);
    m_Wdw.SetState(WS_ERGEBNIS);
    m_Wangendicke.DefineValue(1196, 0, 68, 13, 8, l.u1196, EH_M, 1197, 0, 69, l.waMin, l.waMax, 0);
    m_DickeInnen.DefineValue(1088, 0, 68, 13, 8, l.u1088, EH_M, 1103, 0, 69, l.waMin, l.waMax, 0);
    m_DickeDaemm.DefineValue(1089, 0, 68, 13, 8, l.u1089, EH_M, 1229, v.dickeDaemmState, 69, l.waMin, l.waMax,
                             0);
    m_DickeDaemm.SetState(WS_PROGRAMM);
    m_AnteilKalt.DefineValue(1043, 0, 234, v.anteilActions, 8, EH_PROZENT, EH_PROZENT, 1194, 0, 70, 0.0,
                             100.0, 1);
    m_AnteilFrei.DefineValue(1045, 0, 234, v.anteilActions, 8, EH_PROZENT, EH_PROZENT, 1193, 0, 71, 0.0,
                             100.0, 1);
    m_AnteilWarm.DefineValue(4712, 0, v.anteilWarmStatus, v.anteilWarmActions, 8, EH_PROZENT, EH_PROZENT,
                             1647, 0, 73, 0.0, 100.0, 1);
    m_AnteilRaum.DefineValue(1716, 0, 40, 8, 8, EH_PROZENT, EH_PROZENT, 1717, 0, 0, 0.0, 0.0, 0);
    m_LKalt.DefineValue(1043, 0, 235, v.laengeActions, 8, l.u1043, EH_M, 1194, 0, 72, 0.0, v.laengeMax, 1);
    m_LFrei.DefineValue(1045, 0, 235, v.laengeActions, 8, l.u1043, EH_M, 1193, 0, 77, 0.0, v.laengeMax, 1);
    m_LWarm.DefineValue(4712, 0, v.lWarmStatus, v.lWarmActions, 8, l.u1043, EH_M, 1647, 0, 78, 0.0,
                        v.laengeMax, 1);
    m_LRaum.DefineValue(1716, 0, 40, 8, 8, l.u1043, EH_M, 1717, 0, 0, 0.0, 0.0, 0);
    m_Rauigkeit.DefineValue(1044, 0, 99, 45, 8, l.u1044, EH_M, 1191, 0, 76, l.rMin, l.rMax, 0);
    m_RauigkeitAussen.DefineValue(1159, 0, 99, 45, 8, l.u1044, EH_M, 1202, 0, 76, l.rMin, l.rMax, 0);
    m_ZetaSumme.DefineValue(1059, 0, 40, 8, 8, 0, 0, 0, 3, 0, -10.0, 10.0, 0);
    m_LSchacht.DefineValue(1047, 0, v.lSchachtStatus, v.lSchachtActions, 8, l.u1047, EH_M, 1203, 0, 130, 0.0,
                           40.0, 0);
    m_WdwSchacht.DefineValue(1218, 0, 40, 8, 8, EH_M2K_W, EH_M2K_W, 0, v.wdwSchachtState, 67, 0.0, l.wdwMax,
                             0);
    m_WandArtSchacht.DefineValue(1217, 0, 143, 11, v.wandArtSchachtKind, 0, 0, 0, 2, 0, 0.0, 0.0, 0);
    m_QFormSchacht.DefineValue(1074, 0, 57, 10, 4, 0, 0, 0, 0, 0, 0.0, 0.0, 0);
    m_DhSchacht.DefineValue(1051, 0, 221, 44, 4, l.u1051, EH_M, 1184, 0, 63, l.dhMin, l.dhMax, 0);
    m_Weite1Schacht.DefineValue(1051, 0, 221, 44, 4, l.u1051, EH_M, 1184, 0, 65, l.dhMin, l.dhMax, 0);
    m_Weite2Schacht.DefineValue(1046, 0, v.weite2SchachtStatus, 12, 4, l.u1051, EH_M, 1253, 0, 64, l.dhMin,
                                l.dhMax, 0);
    m_RauigkeitSchacht.DefineValue(1058, 0, 99, 45, 8, l.u1044, EH_M, 1192, 0, 76, l.rMin, l.rMax, 0);
    m_DickeSchacht.DefineValue(1198, 0, 68, 13, 8, l.u1198, EH_M, 1199, 0, 69, l.waMin, l.waMax, 0);
    m_ZetaSummeSchacht.DefineValue(1060, 0, 40, 8, 8, 0, 0, 0, 3, 0, -10.0, 10.0, 0);
    m_EintrittWinkel.DefineValue(1048, 0, 40, 8, 8, 0, 0, 0, 0, 91, 0.0, 0.0, 0);
    m_ZetaAuswahl.DefineValue(1158, 0, 40, 8, kBeliebig, 0, 0, 0, 0, 0, 0.0, 0.0, 0);
}
