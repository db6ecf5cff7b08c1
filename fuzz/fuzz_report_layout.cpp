// Feeds arbitrary bytes to the report engine's readers: the first byte chooses a layout file
// (then laid out as a job would: a page, rows with fields, the table's end), a layout whose
// margins the form settings rewrite (the same layout but for its margins, every line kept) or a
// printer configuration file (then written and read back). A damaged file must be refused with a
// reason, never crash, hang or grow beyond its bounds; a file that reads must lay out.
#include <QGuiApplication>
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "platform/ini/CIniFile.h"

#include "platform/report/CReportJob.h"
#include "platform/report/PrinterConfig.h"

namespace {

void EnsureApp() {
    static QGuiApplication *app = [] {
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
        static int argc = 1;
        static char name[] = "fuzz";
        static char *argv[] = {name, nullptr};
        return new QGuiApplication(argc, argv);
    }();
    (void)app;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    if (size < 1)
        return 0;
    const std::string text(reinterpret_cast<const char *>(data) + 1, size - 1);
    if (data[0] % 2 == 1) {
        CPrinterConfig c;
        std::string error;
        if (!CPrinterConfig::Parse(text, c, &error)) {
            if (error.empty() || !(c == CPrinterConfig()))
                std::abort();
            return 0;
        }
        // what was read is written and read back alike (a name the disk code page cannot hold
        // comes back with "?" in place of its foreign characters)
        CPrinterConfig again;
        if (!CPrinterConfig::Parse(c.ToText(), again, &error))
            std::abort();
        again.name = c.name;
        if (!(again == c))
            std::abort();
        return 0;
    }
    if (data[0] % 4 == 2) {
        const std::string out = CReportLayout::ReplaceMargins(text, 12345, 5700);
        auto lines = [](const std::string &s) { return std::count(s.begin(), s.end(), '\n'); };
        if (lines(out) != lines(text))
            std::abort();
        // the profile functions read the new margins where they read the old ones
        const CIniFile before = CIniFile::FromText(text), after = CIniFile::FromText(out);
        if (!before.IsRefused() && !after.IsRefused()) {
            if (after.GetInt("Layout", "xOffset", -1) != (before.HasKey("Layout", "xOffset") ? 12345 : -1) ||
                after.GetInt("Layout", "yOffset", -1) != (before.HasKey("Layout", "yOffset") ? 5700 : -1))
                std::abort();
        }
        CReportLayout a, b;
        std::string why;
        const bool readA = CReportLayout::Parse(text, a, &why);
        if (readA != CReportLayout::Parse(out, b, &why))
            std::abort();
        if (readA && (a.title != b.title || a.objects.size() != b.objects.size() ||
                      a.tables.size() != b.tables.size() || a.pageWidth != b.pageWidth))
            std::abort();
        return 0;
    }
    CReportLayout layout;
    std::string error;
    if (!CReportLayout::Parse(text, layout, &error)) {
        if (error.empty() || !layout.objects.empty() || !layout.tables.empty())
            std::abort();
        return 0;
    }
    EnsureApp();
    CReportJob job;
    job.SetLayout(layout);
    if (job.PrintStart(ReportDestination::Preview) != CReportJob::kOk)
        std::abort();
    job.DefineVariable("Titel", "Bericht {Page}");
    job.Print();
    for (int i = 0; i < 3; ++i) {
        job.DefineField("InfoFlag", CReportValue::Number(CString::Formatted("%d", i)));
        job.DefineField("Info1", "Zeile mit einem etwas l\xC3\xA4ngeren Text");
        job.DefineField("Bemerkung", CReportValue::RichText("<p>Bemerkung</p><p>zwei</p>"));
        for (int rounds = 0; job.PrintFields() == CReportJob::kDidNotFit; ++rounds) {
            if (rounds > 5000)
                std::abort(); // a row must get on
            job.Print();
        }
    }
    for (int rounds = 0; job.PrintFieldsEnd() == CReportJob::kDidNotFit; ++rounds) {
        if (rounds > 5000)
            std::abort();
        job.Print();
    }
    job.PrintEnd();
    return 0;
}
