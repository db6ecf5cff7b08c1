// The document's exchanges in text form: the ABGASANLAGE text for other programs and the RTF
// table of internal values for the right-click view.

#include "document/AbgasanlageText.h"
#include "document/COrvalinDoc.h"
#include "document/InternaRtf.h"
#include "resources/StringTable.h"
#include "values/NumericFunctions.h"

// Collects the document's data, either as a record of pointers or as a list of result lines, and
// leaves the formatting to free functions. ExchangeText is the default builder of the companion
// file, which SetPathName calls once after a successful save.
CString COrvalinDoc::ExchangeText(COrvalinDoc &doc) {
    CString text;
    doc.BuildAbgasanlageText(text);
    return text;
}

void COrvalinDoc::BuildAbgasanlageText(CString &text) {
    CScope scope(*this);
    CAbgasanlageQuelle q;
    q.erzeuger = LoadStringId(57344);
    // The record borrows pointers into this document, so it must not outlive this call.
    q.projekt = &m_Projekt;
    q.aufbau = &m_AufBauE;
    q.mehrfach = m_bMehrfach != 0;
    q.abschnitte = m_arSchorn.GetSize();
    // Null when the array is empty; abschnitte still carries the full count.
    q.ersterSchorn = m_arSchorn.GetAtOrNull(0);
    q.ersterVerb = m_arVerb.GetAtOrNull(0);
    q.kopf = &m_SKopf;
    // Without the :: the name would find this member, which hides the free function.
    text = ::BuildAbgasanlageText(q);
}

CString COrvalinDoc::InternaTemplatePath() {
    return FindFileNoCase(GetProgramDataFolder() + "/tabelle.rtf");
}

// Returns null when nothing is calculated or the template yields no RTF; otherwise the caller owns
// the memory file.
std::unique_ptr<CMemFile> COrvalinDoc::BuildInternaRtf() {
    CScope scope(*this);
    const CString path = InternaTemplatePath();
    if (!IsCalculated())
        return nullptr;
    CAusgabeListe lines;
    int counter = 0;
    if (m_bMehrfach)
        BuildInternalValuesTable(lines, counter);
    else
        m_SKopf.AddResultLinesTree(lines, counter);
    const auto rtf = BuildInternaRtfFromFile(path.str(), lines);
    if (!rtf)
        return nullptr;
    return std::make_unique<CMemFile>(std::vector<uint8_t>(rtf->begin(), rtf->end()));
}
