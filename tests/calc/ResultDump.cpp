/*
 * Turns the state of a calculated project into a flat list of key/value lines and checks such a
 * list against a text file kept with the test data. DumpResults walks the document and hands its
 * parts to a Dumper, which appends through AddNumber and AddText, so numbers and texts get their
 * written form in one place. ToText and FromText carry the list to disk and back; Compare then
 * matches two lists by key and lets numbers differ by a tiny relative amount. CheckPinned joins
 * these steps and either writes the file or reports the differences, with an empty string meaning
 * agreement.
 */
#include "ResultDump.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <sstream>

#include "components/CErgebnis.h"
#include "components/CErgebnis_MF.h"
#include "components/CNebWerte.h"
#include "document/COrvalinDoc.h"
#include "model/CAusgabeZeile.h"
#include "model/CRechnen.h"
#include "support/TestSupport.h"

namespace orvtest {

namespace {

// 17 significant digits are enough to read the same double back, so 0.1 becomes
// 0.10000000000000001 while 1.0 stays 1. std::to_chars ignores the locale, so the decimal sign is
// a point on every machine. The longest result, with sign, point and a three-digit exponent, has
// 24 characters and fits the buffer.
std::string Number(double v) {
    char buf[32];
    const auto r = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::general, 17);
    // std::to_chars writes no terminating null, so the end pointer gives the length.
    return std::string(buf, r.ptr);
}

// One line per text; line breaks and tabs of a text are written as escapes.
std::string Escaped(const std::string &text) {
    std::string out;
    for (char c : text) {
        // Stored lines are split at line breaks and at the first tab, so a raw one in a text would
        // break the format. The backslash is doubled as well: otherwise a text holding a backslash
        // followed by n could not be told from a line break.
        if (c == '\n')
            out += "\\n";
        else if (c == '\r')
            out += "\\r";
        else if (c == '\t')
            out += "\\t";
        else if (c == '\\')
            out += "\\\\";
        else
            out += c;
    }
    return out;
}

// Appends to the caller's list, which must outlive it. Each method takes a key prefix and extends
// it with dots and indices, so a key names the place a value came from.
struct Dumper {
    std::vector<ResultLine> &out;
    void num(const std::string &key, double v) { AddNumber(out, key, v); }
    void text(const std::string &key, const CString &t) { AddText(out, key, t.str()); }

    // Records hold many values that a case does not use: an exact 0 is left out (a value
    // that becomes 0, or stops being 0, shows as a line gone or new).
    void nonZero(const std::string &key, double v) {
        // NaN is unequal to 0 and is therefore written; -0.0 compares equal to 0 and is left out.
        if (v != 0.0)
            num(key, v);
    }

    void Record(const std::string &p, const CRechnen &r) {
        // The index is part of the key, so leaving out a zero does not shift the keys of the
        // values after it.
        for (int i = 0; i < CStoff::kPropertyCount; ++i)
            nonZero(p + ".stoff" + std::to_string(i), r.PropertyValue(i).GetValue());
        for (int i = 0; i < CRechnen::kRecordCount; ++i)
            nonZero(p + ".rec" + std::to_string(i), r.RecordValue(i).GetValue());
        const std::pair<const char *, double> scalars[] = {
            {"m", r.m_Massenstrom},    {"mL", r.m_MassenstromL}, {"mK", r.m_MassenstromK},
            {"alphaK", r.m_AlphaK},    {"co2", r.m_SigmaCO2},    {"druck1", r.m_dDruck1},
            {"druck2", r.m_dDruck2},   {"druck3", r.m_dDruck3},  {"pzZuluft", r.m_dFoerderdruckZuluft},
            {"wert0", r.m_dWert0},     {"wert1", r.m_dWert1},    {"wert2", r.m_dWert2},
            {"wert3", r.m_dWert3},     {"wert4", r.m_dWert4},    {"wert5", r.m_dWert5},
            {"grenze", r.m_dGrenze},   {"zustand", r.m_Zustand}, {"reBegrenzt", r.m_ReBegrenzt},
            {"fall", r.m_Fall},        {"flag", r.m_nFlag},      {"abbruch", r.m_nAbbruch},
            {"zaehler", r.m_nZaehler},
        };
        for (const auto &[k, v] : scalars)
            nonZero(p + "." + k, v);
        // Written even when empty, so a record whose numbers are all zero still leaves one line
        // and its disappearance is noticed.
        text(p + ".text", r.m_Text);
    }

    void Section(const std::string &p, const CRohr &r) {
        num(p + ".wdw", r.m_Wdw.GetValue());
        num(p + ".zetaSumme", r.m_ZetaSumme.GetValue());
        num(p + ".dh", r.m_Dh.GetValue());
        // Goes through num, not nonZero: the section's own values are few, so their zeros stay
        // visible.
        num(p + ".runden", r.GetLastRounds());
        text(p + ".din", r.m_DinBezeichnung.m_Temperatur + " " + r.m_DinBezeichnung.m_Druck + " " +
                             r.m_DinBezeichnung.m_Korrosion + " " + r.m_DinBezeichnung.m_Russbrand);
        // Either record of a run may be absent; it then adds no lines, and Compare reports a
        // record that came or went as new or gone keys.
        for (int run = 0; run < r.GetRechnenCount(); ++run) {
            if (const CRechnen *v = r.GetRechnenV(run))
                Record(p + ".V" + std::to_string(run), *v);
            if (const CRechnen *s = r.GetRechnenS(run))
                Record(p + ".S" + std::to_string(run), *s);
        }
    }

    // Unlike Record, this writes zeros too, so the set of keys for a result is the same whatever
    // its values are.
    void Ergebnis(const std::string &p, const CErgebnis &e) {
        const std::pair<const char *, double> fields[] = {
            {"Pz", e.m_Pz},
            {"Pze", e.m_Pze},
            {"PzZusatz", e.m_PzZusatz},
            {"PzeZusatz", e.m_PzeZusatz},
            {"k", e.m_k},
            {"Tiob", e.m_Tiob},
            {"Tirb", e.m_Tirb},
            {"Tob", e.m_Tob},
            {"Pzmin", e.m_Pzmin},
            {"wmin", e.m_wmin},
            {"Wm", e.m_Wm},
            {"Wo", e.m_Wo},
            {"HzuDmax", e.m_HzuDmax},
            {"HzuD", e.m_HzuD},
            {"Tg", e.m_Tg},
            {"PB", e.m_PB},
            {"Tu", e.m_Tu},
            {"RhoL", e.m_RhoL},
            {"AnzVerb", e.m_AnzVerb},
            {"Pfv2", e.m_Pfv2},
            {"Lastfall", e.m_Lastfall},
            {"Erfuellt", e.m_Erfuellt},
            {"StatDin", e.m_StatDin},
            {"StatLaenge", e.m_StatLaenge},
            {"StatIterationen", e.m_StatIterationen},
        };
        for (const auto &[k, v] : fields)
            num(p + "." + k, v);
        for (int i = 0; i < BED_ANZAHL; ++i)
            num(p + ".Bedingung" + std::to_string(i), e.m_Bedingung[i]);
        text(p + ".Fkt",
             e.m_Fkt_p + " " + e.m_Fkt_t + " " + e.m_Fkt_pmin + " " + e.m_Fkt_w + " " + e.m_Fkt_hzud);
        text(p + ".Text", e.m_Text);
    }

    void ErgebnisMF(const std::string &p, const CErgebnis_MF &r) {
        for (int m = 0; m < CErgebnis_MF::MX_ANZAHL; ++m) {
            const CErgebnisMatrix &x = r.GetMatrix(m);
            for (int i = 0; i < x.GetRows(); ++i)
                for (int j = 0; j < x.GetCols(); ++j) {
                    const CErgebnisZelle &c = x.Cell(i, j);
                    // Matrix, row and column make up the key: the fourth value of row 1, column 2
                    // in the first matrix of "mf" is mf.M0.1.2.w3.
                    const std::string q =
                        p + ".M" + std::to_string(m) + "." + std::to_string(i) + "." + std::to_string(j);
                    for (int k = 0; k < 5; ++k)
                        num(q + ".w" + std::to_string(k), c.m_dWert[k]);
                    num(q + ".loesung", c.m_nLoesung);
                    num(q + ".modus", c.m_nModus);
                }
        }
        for (int k = 0; k < r.GetAbschnittAnzahl(); ++k)
            for (int v = 0; v < 6; ++v)
                num(p + ".A" + std::to_string(k) + ".w" + std::to_string(v), r.GetAbschnitt(k).m_dWert[v]);
        num(p + ".dvgwWert", r.m_DvgwWert);
        num(p + ".dvgwGrenze", r.m_DvgwGrenze);
        num(p + ".dvgwPruefen", r.m_DvgwPruefen);
        num(p + ".erfuellt", r.AllConditionsMet());
        text(p + ".hinweis", r.m_Hinweis);
        text(p + ".summary", r.GetSummaryText());
    }

    void NebWerte(const std::string &p, const CTypedObArray<CNebWerte> &sets) {
        for (int i = 0; i < sets.GetSize(); ++i) {
            const CNebWerte &n = *sets.GetAt(i);
            // The index follows the prefix without a dot, giving keys such as NL.ohne0.T.
            const std::string q = p + std::to_string(i);
            const std::pair<const char *, double> fields[] = {
                {"cpL", n.m_dCpL},
                {"T", n.m_dT},
                {"H2O", n.m_dH2O},
                {"CO2", n.m_dCO2},
                {"R", n.m_dR},
                {"Rho", n.m_dRho},
                {"W", n.m_dW},
                {"PL", n.m_dPL},
                {"Pset", n.m_dPset},
                {"PNL", n.m_dPNL},
                {"MNL", n.m_dMNL},
                {"Zeta", n.m_dZeta},
                {"Lastfall", n.m_nLastfall},
            };
            for (const auto &[k, v] : fields)
                num(q + "." + k, v);
            text(q + ".text", n.m_strText);
        }
    }
};

} // namespace

void AddNumber(std::vector<ResultLine> &out, const std::string &key, double v) {
    out.push_back({key, Number(v)});
}

// The opening quote marks the value as text. NumberOf rejects such values, so texts are compared
// exactly even when they look like numbers.
void AddText(std::vector<ResultLine> &out, const std::string &key, const std::string &text) {
    out.push_back({key, "\"" + Escaped(text) + "\""});
}

// With connectingPieces false the W and V blocks are left out, which shortens the list for large
// projects. A list must be compared with one made with the same setting, or the missing blocks
// show up as differences.
std::vector<ResultLine> DumpResults(COrvalinDoc &doc, bool connectingPieces) {
    std::vector<ResultLine> out;
    Dumper d{out};
    COrvalinDoc::CScope scope(doc);
    d.num("calculated", doc.IsCalculated() ? 1 : 0);
    d.num("keineLoesung", doc.IsKeineLoesung());
    const CSKopf &k = doc.SKopf();
    // A null entry is skipped but keeps its index, so the results after it retain their keys.
    for (int i = 0; i < k.m_Ergebnisse.GetSize(); ++i)
        if (const CErgebnis *e = k.m_Ergebnisse.GetAt(i))
            d.Ergebnis("E" + std::to_string(i), *e);
    if (k.m_pErgebnisMF)
        d.ErgebnisMF("mf", *k.m_pErgebnisMF);
    for (size_t i = 0; i < doc.OptiErgebnisseMF().size(); ++i)
        d.ErgebnisMF("opti" + std::to_string(i), *doc.OptiErgebnisseMF()[i]);
    for (int f = 0; f < 7; ++f)
        d.num("mfFall" + std::to_string(f), doc.MFFall()[f]);
    for (int i = 0; connectingPieces && i < doc.Waerme().GetSize(); ++i) {
        const CWaerme &w = *doc.Waerme().GetAt(i);
        const std::string p = "W" + std::to_string(i);
        for (int f = 0; f < 2; ++f)
            for (int c = 0; c < w.GetFaelle(f).GetSize(); ++c)
                if (const CRechnen *r = w.GetFaelle(f).GetAt(c))
                    d.Record(p + ".F" + std::to_string(f) + "." + std::to_string(c), *r);
    }
    for (int i = 0; connectingPieces && i < doc.Verb().GetSize(); ++i)
        d.Section("V" + std::to_string(i), *doc.Verb().GetAt(i));
    for (int i = 0; i < doc.Schorn().GetSize(); ++i)
        d.Section("S" + std::to_string(i), *doc.Schorn().GetAt(i));
    d.num("NL.mNL", doc.NebenLuft().m_mNL.GetValue());
    d.NebWerte("NL.ohne", doc.NebenLuft().GetWerteOhneBeharrung());
    d.NebWerte("NL.mit", doc.NebenLuft().GetWerteMitBeharrung());

    // what the user reads: the result page and the listing of the internal values
    CString html;
    doc.SKopf().GetResultHtml(html);
    d.text("html", html);
    CAusgabeListe lines;
    int counter = 0;
    if (doc.IsMehrfach())
        doc.BuildInternalValuesTable(lines, counter);
    else
        doc.SKopf().AddResultLinesTree(lines, counter);
    for (int i = 0; i < lines.GetSize(); ++i) {
        const CAusgabeZeile &l = *lines.GetAt(i);
        CString row;
        // Each text is closed by a bar, even an empty one, so a value that moves to another column
        // changes the row.
        for (int t = 1; t <= 8; ++t)
            row += l.Text(t) + "|";
        // Rows are keyed by position: one inserted row shifts those after it and can show as many
        // differences.
        d.text("listing" + std::to_string(i), row);
    }
    return out;
}

std::string ToText(const std::vector<ResultLine> &lines) {
    std::string text;
    for (const ResultLine &l : lines)
        text += l.key + "\t" + l.value + "\n";
    return text;
}

// Reverses ToText as long as keys hold no tab or line break. Escapes are not undone: values are
// compared in their escaped form, so the list in memory and the one read back match as they are.
// Lines without a tab are skipped.
std::vector<ResultLine> FromText(const std::string &text) {
    std::vector<ResultLine> out;
    std::istringstream in(text);
    std::string line;
    while (std::getline(in, line)) {
        const size_t tab = line.find('\t');
        if (tab == std::string::npos)
            continue;
        out.push_back({line.substr(0, tab), line.substr(tab + 1)});
    }
    return out;
}

namespace {

bool NumberOf(const std::string &s, double &v) {
    if (s.empty() || s[0] == '"')
        return false;
    const auto r = std::from_chars(s.data(), s.data() + s.size(), v);
    // The whole string must be consumed, so a number followed by other characters does not count
    // as one.
    return r.ec == std::errc() && r.ptr == s.data() + s.size();
}

bool Agree(const std::string &a, const std::string &b) {
    if (a == b)
        return true;
    double x = 0.0, y = 0.0;
    if (!NumberOf(a, x) || !NumberOf(b, y))
        return false;
    // NaN fails every ordinary comparison, so without this two NaNs written with different signs
    // would count as a difference.
    if (std::isnan(x) || std::isnan(y))
        return std::isnan(x) && std::isnan(y);
    // The tolerance scales with the larger value: around 1000 it is 1e-9, so a shift of 5e-10
    // passes and one of 2e-9 is reported. There is no absolute allowance, so 0 against 1e-20 is a
    // difference.
    return std::fabs(x - y) <= 1e-12 * std::max(std::fabs(x), std::fabs(y));
}

} // namespace

// Lines are matched by key, so their order does not matter. Keys should be unique within a list,
// because the maps keep only the last value of a repeated key.
std::string Compare(const std::vector<ResultLine> &stored, const std::vector<ResultLine> &now,
                    size_t maxReported) {
    std::map<std::string, std::string> old;
    for (const ResultLine &l : stored)
        old[l.key] = l.value;
    std::map<std::string, std::string> seen;
    std::string report;
    size_t count = 0;
    auto note = [&](const std::string &what) {
        // The count goes on past the limit, so the closing total covers the differences that are
        // not printed.
        if (++count <= maxReported)
            report += what + "\n";
    };
    for (const ResultLine &l : now) {
        seen[l.key] = l.value;
        const auto it = old.find(l.key);
        if (it == old.end())
            note("new " + l.key + " = " + l.value);
        else if (!Agree(it->second, l.value))
            note(l.key + ": " + it->second + " -> " + l.value);
    }
    // Walks the list and not the map, so vanished lines are reported in the order they were
    // stored.
    for (const ResultLine &l : stored)
        if (!seen.count(l.key))
            note("gone " + l.key + " = " + l.value);
    if (count)
        report += std::to_string(count) + " difference(s)\n";
    return report;
}

std::string CheckPinned(const std::string &name, const std::vector<ResultLine> &now) {
    const std::filesystem::path file = TestDataDir() / "calc" / "pinned" / (name + ".txt");
    // The mere presence of the variable counts, so setting it to 0 also rewrites the file. Nothing
    // is compared with the old content in this mode and the check reports agreement.
    if (std::getenv("ORV_UPDATE_GOLDEN")) {
        std::filesystem::create_directories(file.parent_path());
        WriteText(file, ToText(now));
        return {};
    }
    // A missing file is reported as a failure with the way to create it, instead of listing every
    // line as new.
    if (!std::filesystem::exists(file))
        return file.string() + " is missing (write it with ORV_UPDATE_GOLDEN=1)";
    return Compare(FromText(ReadText(file)), now);
}

} // namespace orvtest
