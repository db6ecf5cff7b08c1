#include "values/CHerstellTable.h"

#include "values/CDatenbank.h"
#include "values/NumericFunctions.h"

CHerstellTable::CHerstellTable(CDatenbank& db, const CString& path) : CDbTable(TableLayouts::HERSTELL) {
    if (Open(db, path.IsEmpty() ? InFolder("H", "HERSTELL") : path) != r4success)
        return;
    SelectTag(tagPRIMARY);
    CreateRelation();
}

void CHerstellTable::BindColumns() {
    Bind(HERSTELLER, "HERSTELLER");
    Bind(STRASSE, "STRASSE");
    Bind(PLZPOSTFAC, "PLZPOSTFAC");
    Bind(PLZ, "PLZ");
    Bind(ORT, "ORT");
    Bind(TEL, "TEL");
    Bind(FAX, "FAX");
    Bind(INFO, "INFO");
    Bind(VONWAS, "VONWAS");
    Bind(HNR, "HNR");
    Bind(BRST, "BRST");
    Bind(EMAIL, "EMAIL");
    Bind(WWW, "WWW");
    Bind(NAME, "NAME");
    Bind(tagPRIMARY, "PRIMARY");
    Bind(tagKEY_V, "KEY_V");
}

int CHerstellTable::FindHnrByName(const CString& name) {
    SetQuery(Cond4::text("HERSTELLER", Cond4::Eq, DbText(name)));
    return m_relate.top() == r4success ? HNR.getInt() : -1;
}

CString CHerstellTable::GetNameByHnr(long hnr) {
    CTagRestore restore(m_data);
    SelectTag(tagPRIMARY);
    if (m_data.seekDouble(static_cast<double>(hnr)) != r4success)
        return CString();
    const CString name = ReadFieldTrimmed(NAME);
    return name.IsEmpty() ? ReadFieldTrimmed(HERSTELLER) : name;
}
