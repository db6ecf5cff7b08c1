#pragma once
// Installations built in code for the sketch tests, a value owner with fixed lines, and the
// comparison of a drawing with its stored picture.

#include <gtest/gtest.h>

#include <QImage>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "model/CVRQBase.h"
#include "sketch/CNavSymbols.h"
#include "sketch/CSketchDoc.h"
#include "sketch/SketchState.h"
#include "support/QtTestApp.h"

namespace sketchtest {

struct FakeLine {
    int kind;
    const char *label, *value, *unit;
};

// A value owner that delivers fixed lines; the line kind is the cookie after each call.
class FakeOwner : public CVRQBase {
public:
    explicit FakeOwner(std::vector<FakeLine> lines = {}) : m_lines(std::move(lines)) {}
    void SetProposal(CWerte *) override {}
    void SavePresets() override {}
    void OnUnitChanged(CWerte *) override {}
    int OnValueEdited(CWerte *) override { return 0; }
    void UpdateDependentValues() override {}
    CString GetSection() const override { return "Test"; }
    int CheckLimits(CString *, CIdList *) override { return 0; }
    int GetValueLines(int &cookie, CString &label, CString &value, CString &unit, int, int) override {
        // a cookie of 0 after a line of another kind starts a new enumeration; a cookie the
        // caller raised skips the lines below it
        if (m_next >= m_lines.size() || (cookie == 0 && m_next > 0 && m_lines[m_next - 1].kind != 0))
            m_next = cookie == 0 ? 0 : m_next;
        while (m_next < m_lines.size() && m_lines[m_next].kind < cookie)
            ++m_next;
        if (m_next >= m_lines.size()) {
            m_next = 0;
            return 0;
        }
        const FakeLine &l = m_lines[m_next++];
        cookie = l.kind;
        label = l.label;
        value = l.value;
        unit = l.unit;
        return 1;
    }

private:
    std::vector<FakeLine> m_lines;
    size_t m_next = 0;
};

// The symbols of a single-occupancy installation, appended from the head downwards as the
// document does; the tree and its owners live as long as the installation.
struct Installation {
    CSketchDoc doc;
    CNavSymbol *root = nullptr; // the head
    std::vector<std::unique_ptr<FakeOwner>> owners;
    ~Installation() {
        if (root)
            root->DeleteTree();
        SketchState.pDoc = nullptr;
    }
    FakeOwner *Owner(std::vector<FakeLine> lines) {
        owners.push_back(std::make_unique<FakeOwner>(std::move(lines)));
        return owners.back().get();
    }
    void Add(CNavSymbol *p) {
        CNavigate *r = root;
        CNavigate::AppendNode(r, &r, p);
        root = CNavSymbol::Of(r);
    }
};

inline std::vector<FakeLine> SectionLines() {
    return {
        {0, "Schornstein", "", ""}, {1, "L", "6,50", "m"}, {2, "Dh", "0,180", "m"}, {3, "pz", "12,3", "Pa"}};
}

// Plain single occupancy: head, two chimney sections, two connecting pieces, a boiler.
inline void BuildPlain(Installation &in) {
    in.doc.sections = {CSketchSection{}, CSketchSection{}};
    in.doc.sections[0].hasWall = true;
    in.doc.sections[0].outdoorPercent = 20;
    in.doc.sections[1].outdoorPercent = 30;
    in.doc.verbAngle = 90;
    in.doc.kopfKind = 2;
    in.Add(new CNavKopfNeu(in.Owner(
        {{10, "pz@Druck", "4,2", "Pa"}, {20, "pW@Temperatur", "-3,0", "K"}, {105, "Ergebnis", "", ""}})));
    in.Add(new CNavSchornNeu(2, in.Owner(SectionLines())));
    in.Add(new CNavSchornNeu(1, in.Owner(SectionLines())));
    in.Add(new CNavRohrNeu(2, in.Owner({{1, "L", "1,00", "m"}})));
    in.Add(new CNavRohrNeu(1, in.Owner({{1, "L", "0,50", "m"}})));
    in.Add(new CNavWrzNeu(1, in.Owner({{1, "Qn", "24,0", "kW"}, {3, "tW", "120", "°C"}})));
}

// Single occupancy with a Y-piece, a secondary-air device and a fan on the head.
inline void BuildYPiece(Installation &in) {
    in.doc.sections = {CSketchSection{}};
    in.doc.sections[0].outdoorPercent = 80; // the chimney stands outside: wall at 910
    in.doc.hosenstueck = 1;
    in.doc.nebenluft = 1;
    in.doc.nebenluftOrt = 1;
    in.doc.verbAngle = 60;
    in.doc.verbConstruction = true;
    in.doc.kopfKind = 1;
    in.doc.fanOn = true;
    in.doc.category135 = true;
    in.Add(new CNavKopfNeu(in.Owner({{10, "pz@Druck", "1,0", "Pa"}})));
    in.Add(new CNavSchornNeu(1, in.Owner(SectionLines())));
    in.Add(new CNavRohrNeu(3, in.Owner({{1, "L", "0,30", "m"}})));
    in.Add(new CNavHoseNeu(in.Owner({{1, "zeta", "0,40", ""}})));
    in.Add(new CNavRohrNeu(2, in.Owner({{1, "L", "0,80", "m"}})));
    in.Add(new CNavRohrNeu(1, in.Owner({{1, "L", "0,50", "m"}})));
    in.Add(new CNavNebNeu(in.Owner({{1, "A", "0,01", "m2"}})));
    in.Add(new CNavWrzNeu(1, in.Owner({{1, "Qn", "18,0", "kW"}})));
}

// A multiple-occupancy make-up: heat generators per level and joining values.
inline void BuildMulti(CSketchDoc &doc, std::vector<int> perLevel, std::vector<int> joining) {
    doc.multi = true;
    doc.perLevel = std::move(perLevel);
    doc.joining = std::move(joining);
    doc.headValue = 1;
    doc.anzSchornMulti = 2;
    doc.aufsatzMulti = true;
    doc.colourClass = [](int j, int k) { return (j + k) % 4; };
    doc.text = [](int code, int a, int b) -> CString {
        switch (code) {
        case 5:
            return CString::Formatted("Qn=%.1f kW", 10.0 + a + b);
        case 20:
            return "Dhw=0.130 m";
        case 29:
            return CString::Formatted("VS %d.%d L=1,0m", a, b);
        case 30:
            return CString::Formatted("Abschnitt %d", a);
        case 31:
            return "D=0,20 m";
        case 34:
            return "Mehrfachbelegung\tBeispiel";
        case 35:
            return "Alle Betriebszustände berechnet";
        default:
            return CString::Formatted("T%d/%d.%d", code, a, b);
        }
    };
}

// Compares the picture with its stored copy in tests/data/sketch (a small share of pixels
// may differ by more than a little, as font rendering may); on a difference the drawing
// and a diff picture go to the artefacts. ORV_UPDATE_GOLDEN=1 stores the picture instead.
inline void ExpectMatchesGolden(const QImage &img, const std::string &name, std::string artefact = {}) {
    if (artefact.empty())
        artefact = name;
    namespace fs = std::filesystem;
    fs::path golden = fs::path(ORV_TEST_DATA) / "sketch" / (name + ".png");
    fs::path art = orvtest::ArtifactDir();
    img.save(QString::fromStdString((art / (artefact + ".png")).string()));
    if (const char *u = std::getenv("ORV_UPDATE_GOLDEN"); u && std::string(u) == "1") {
        fs::create_directories(golden.parent_path());
        ASSERT_TRUE(img.save(QString::fromStdString(golden.string())));
        return;
    }
    QImage ref(QString::fromStdString(golden.string()));
    ASSERT_FALSE(ref.isNull()) << "missing stored picture " << golden;
    ref = ref.convertToFormat(QImage::Format_RGB32);
    QImage got = img.convertToFormat(QImage::Format_RGB32);
    ASSERT_EQ(ref.size(), got.size()) << name;
    QImage diff(got.size(), QImage::Format_RGB32);
    diff.fill(Qt::white);
    long bad = 0;
    for (int y = 0; y < got.height(); ++y)
        for (int x = 0; x < got.width(); ++x) {
            QColor a = got.pixelColor(x, y), b = ref.pixelColor(x, y);
            int d = std::max({std::abs(a.red() - b.red()), std::abs(a.green() - b.green()),
                              std::abs(a.blue() - b.blue())});
            if (d > 64) {
                ++bad;
                diff.setPixelColor(x, y, Qt::red);
            }
        }
    long allowed = static_cast<long>(got.width()) * got.height() / 500; // 0.2 %
    if (bad > allowed)
        diff.save(QString::fromStdString((art / (artefact + ".diff.png")).string()));
    EXPECT_LE(bad, allowed) << name << ": " << bad << " pixels differ; see "
                            << (art / (artefact + ".diff.png"));
}

} // namespace sketchtest
