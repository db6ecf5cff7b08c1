#include "print/FormMargins.h"

#include <cmath>
#include <cstdint>
#include <string>

#include <QFileInfo>

#include "platform/ini/CIniFile.h"
#include "platform/mfc/CFile.h"
#include "platform/mfc/Exceptions.h"
#include "platform/report/CReportJob.h"
#include "platform/report/ReportLayout.h"
#include "platform/ui/UiHooks.h"
#include "print/PrintSupport.h"

namespace orvprint {

namespace {

// The margins of a file that reads within the bound every reader of a form keeps.
bool ReadMarginsOf(const CString &file, CFormMargins &m) {
    std::string bytes;
    if (ReadRegularFile(file, kMaxFormBytes, bytes) != ReadFileResult::ok)
        return false;
    const CIniFile ini(file);
    m.top = ini.GetInt("Layout", "yOffset", 0) / 10000.0;
    m.left = ini.GetInt("Layout", "xOffset", 0) / 10000.0;
    return true;
}

bool IsFile(const CString &path) {
    return QFileInfo(QString::fromStdString(path.str())).isFile();
}

} // namespace

CFormMargins ReadFormMargins(const CString &formFile) {
    CFormMargins m;
    // the user's copy of an installed program's form holds his margins
    const CString copy = UserCopyOf(formFile);
    if (copy != formFile && IsFile(copy) && ReadMarginsOf(copy, m))
        return m;
    m = CFormMargins();
    ReadMarginsOf(formFile, m);
    return m;
}

bool OpenForm(CReportJob &job, const CString &formFile, CString *error) {
    if (!job.Open(formFile, error))
        return false;
    const CString copy = UserCopyOf(formFile);
    if (copy == formFile || !QFileInfo::exists(QString::fromStdString(copy.str())))
        return true;
    CFormMargins m;
    if (!ReadMarginsOf(copy, m)) {
        // the report goes ahead with the program's form as it stands
        AfxMessageBox("Die Seitenränder in \"" + copy +
                          "\" können nicht gelesen werden.\nDer Bericht wird mit den Rändern des "
                          "Programmformulars gedruckt.",
                      MB_OK | MB_ICONEXCLAMATION);
        return true;
    }
    CReportLayout layout = job.Layout();
    layout.xOffset = MarginToFormUnits(m.left);
    layout.yOffset = MarginToFormUnits(m.top);
    job.SetLayout(layout);
    return true;
}

long MarginToFormUnits(double cm) {
    // 0.57 * 10000 is 5699.999...: the product is first rounded to a millionth of a unit,
    // far below what anyone types, and only then cut to whole units
    const double units = std::round(cm * 10000.0 * 1e6) / 1e6;
    return static_cast<long>(std::trunc(units));
}

CString FormBackupName(const CString &formFile) {
    return formFile.Left(formFile.GetLength() - 1);
}

bool WriteFormMargins(const CString &formFile, const CFormMargins &margins) {
    if (formFile.GetLength() < 2)
        return false;
    const long left = MarginToFormUnits(margins.left), top = MarginToFormUnits(margins.top);
    // the file keeps its old content as the backup, then takes the new one whole
    auto write = [](const CString &target, const std::string &before, const std::string &after) {
        try {
            WriteFileAtomically(FormBackupName(target), before.data(), before.size());
            WriteFileAtomically(target, after.data(), after.size());
        } catch (const CFileException &) {
            return false;
        }
        return true;
    };
    const CString copy = UserCopyOf(formFile);
    const bool ownCopy = copy != formFile;
    if (!ownCopy || !IsFile(copy)) {
        std::string bytes;
        if (ReadRegularFile(formFile, kMaxFormBytes, bytes) != ReadFileResult::ok)
            return false;
        if (write(formFile, bytes, CReportLayout::ReplaceMargins(bytes, left, top)))
            return true;
        if (!ownCopy)
            return false;
    }
    // The form beside an installed program cannot be written: the user's copy keeps his
    // margins alone, so that every later form of the program reaches him with them.
    std::string before;
    if (IsFile(copy) && ReadRegularFile(copy, kMaxFormBytes, before) != ReadFileResult::ok)
        before.clear();
    const std::string after =
        CString::Formatted("[Layout]\r\nxOffset=%ld\r\nyOffset=%ld\r\n", left, top).str();
    return WriteFileOrUserCopy(
        formFile, [&](const CString &target) { return target == copy && write(target, before, after); });
}

} // namespace orvprint
