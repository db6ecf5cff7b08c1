#include "document/COfferRequest.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "document/SplitFields.h"
#include "values/BrstTabelle.h"

namespace {

// atof reads the process locale's separator; the request always writes a period.
double ReadDouble(const std::string &s) {
    const char *p = s.c_str();
    while (*p == ' ' || *p == '\t')
        ++p;
    std::string t;
    for (; *p && (std::isdigit(static_cast<unsigned char>(*p)) || std::strchr("+-.eE", *p)); ++p)
        t += *p;
    char *end = nullptr;
    const double v = std::strtod(t.c_str(), &end);
    return end == t.c_str() ? 0.0 : v;
}

int ReadInt(const std::string &s) {
    char *end = nullptr;
    const long v = std::strtol(s.c_str(), &end, 10);
    if (v > 2147483647L)
        return 2147483647;
    if (v < -2147483647L - 1)
        return -2147483647 - 1;
    return static_cast<int>(v);
}

} // namespace

void COfferRequest::Parse(const char *text, CString *log) {
    if (!text)
        return;
    for (const std::string &line : orv::SplitFields(text, "\r\n")) {
        if (log) {
            *log += line.c_str();
            *log += "\n";
        }
        const std::vector<std::string> f = orv::SplitFields(line, "\t");
        if (f.size() < 2)
            continue;
        const std::string &key = f[1];
        const std::string value = f.size() > 2 ? f[2] : std::string();
        struct D {
            const char *key;
            double *d;
        };
        struct I {
            const char *key;
            int *i;
        };
        const D doubles[] = {{"ORT_HOEHE", &ORT_HOEHE},
                             {"ORT_TUMG_MAX", &ORT_TUMG_MAX},
                             {"ORT_TUMG_MIN", &ORT_TUMG_MIN},
                             {"ORT_WIND", &ORT_WIND},
                             {"BRST1_MassVL", &BRST1.MassVL},
                             {"BRST1_MassTL", &BRST1.MassTL},
                             {"BRST1_TWVL", &BRST1.TWVL},
                             {"BRST1_TWTL", &BRST1.TWTL},
                             {"BRST1_dPwVL", &BRST1.dPwVL},
                             {"BRST1_dPwTL", &BRST1.dPwTL},
                             {"BRST1_ddTv", &BRST1.ddTv},
                             {"BRST2_SG", &BRST2.SG},
                             {"BRST2_MassVL", &BRST2.MassVL},
                             {"BRST2_MassTL", &BRST2.MassTL},
                             {"BRST2_TWVL", &BRST2.TWVL},
                             {"BRST2_TWTL", &BRST2.TWTL},
                             {"BRST2_dPwVL", &BRST2.dPwVL},
                             {"BRST2_dPwTL", &BRST2.dPwTL},
                             {"BRST2_ddTv", &BRST2.ddTv},
                             {"dHges", &dHges},
                             {"dHw", &dHw},
                             {"s_IR", &s_IR},
                             {"VERB_Laenge", &VERB_Laenge}};
        const I ints[] = {{"ORT_KUESTE", &ORT_KUESTE},      {"CONT_TRAN", &CONT_TRAN},
                          {"BRST1_TYPNR", &BRST1.TYPNR},    {"BRST2_TYPNR", &BRST2.TYPNR},
                          {"VERB_Bogen", &VERB_Bogen},      {"VERB_Bogen45", &VERB_Bogen45},
                          {"VERB_Daemmung", &VERB_Daemmung}};
        bool done = false;
        if (key == "BRE_LAND") {
            BRE_LAND = value.c_str();
            done = true;
        }
        for (const D &d : doubles)
            if (!done && key == d.key) {
                *d.d = ReadDouble(value);
                done = true;
            }
        for (const I &i : ints)
            if (!done && key == i.key) {
                *i.i = ReadInt(value);
                done = true;
            }
        if (!done) {
            std::string upper = key;
            for (char &c : upper)
                c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
            if (upper == "DABGAS")
                DABGAS = ReadDouble(value);
        }
    }
}

int COfferRequest::FuelNumber1(int typnr) {
    if (typnr == 2)
        return 4;
    if (typnr == 6 || typnr == 7 || typnr == 8)
        return 6;
    return 0;
}

int COfferRequest::FuelNumber2(int typnr, double sg) {
    if (typnr != 4)
        return 6;
    if (sg < 1.0)
        return 10;
    if (sg < 2.0)
        return 9;
    if (sg < 4.0)
        return 8;
    return -1;
}

int COfferRequest::FuelRow1(int typnr) {
    return FindFuelIndex(FuelNumber1(typnr));
}

int COfferRequest::FuelRow2(int typnr, double sg) {
    const int number = FuelNumber2(typnr, sg);
    return number < 0 ? -1 : FindFuelIndex(number);
}

double COfferRequest::HighestFlueGasTemperature() const {
    return std::max({BRST1.TWVL, BRST1.TWTL, BRST2.TWVL, BRST2.TWTL});
}

CString COfferRequest::SetupCandidate(CWaerme &w, const Brst &b, int fuelRow, CAufBauE *makeUp) {
    w.SetAufBauE(makeUp);
    // An undefined fuel keeps row 0 in the record; the candidate is marked invalid below.
    w.m_Brst.SetValue(static_cast<short>(fuelRow < 0 ? 0 : fuelRow));
    w.m_Qn.SetValue(10.0);
    w.m_Eta.SetValue(100.0);
    w.m_Qf.SetValue(10.0);
    w.m_CO2.SetValue(10.0);
    w.m_M.SetValue(b.MassVL);
    w.m_Tw.SetValue(b.TWVL);
    w.m_Pw.SetValue(-b.dPwVL);
    w.m_Pwo.SetValue(b.dPwVL);
    w.m_PwuFlag = b.dPwVL >= 0.0 ? 1 : 0;
    if (b.MassTL > 0.0) {
        w.m_Teillast.SetValue(1);
        w.m_Qn_TL.SetValue(10.0);
        w.m_Qf_TL.SetValue(10.0);
        w.m_CO2_TL.SetValue(10.0);
        w.m_Eta_TL.SetValue(100.0);
        w.m_M_TL.SetValue(b.MassTL);
        w.m_Tw_TL.SetValue(b.TWTL);
        w.m_Pw_TL.SetValue(-b.dPwTL);
        w.m_Pwo_TL.SetValue(b.dPwTL);
    }
    // what the request gives is the candidate's own data, as entered: no rule of the program
    // sets it anew before a calculation (the outputs above are placeholders only)
    for (CWDouble *v : {&w.m_M, &w.m_Tw, &w.m_Pw, &w.m_Pwo, &w.m_M_TL, &w.m_Tw_TL, &w.m_Pw_TL, &w.m_Pwo_TL})
        v->SetState(WS_EINGABE);
    w.SetCrossSection(DABGAS, 0.0, 0.0, 0, 0.0, 0.0, 0.0, 0);
    w.m_LuftAbgas.SetValue(0.9);
    if (fuelRow < 0) {
        w.SetOwnerStatus(VRQ_FEHLER);
        return "Brennstoffart nicht definiert (Schwefelgehalt)";
    }
    CString messages;
    if (w.CheckLimits(&messages, nullptr)) {
        w.SetOwnerStatus(VRQ_FEHLER);
        return messages;
    }
    w.SetOwnerStatus(VRQ_OK);
    return CString();
}

CString COfferRequest::SetupCandidate1(CAufBauE *makeUp) {
    return SetupCandidate(m_Kandidat1, BRST1, FuelRow1(BRST1.TYPNR), makeUp);
}

CString COfferRequest::SetupCandidate2(CAufBauE *makeUp) {
    return SetupCandidate(m_Kandidat2, BRST2, FuelRow2(BRST2.TYPNR, BRST2.SG), makeUp);
}
