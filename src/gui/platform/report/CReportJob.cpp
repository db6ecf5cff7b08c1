// The job's values, hooks, destination and printer settings.

#include "platform/report/CReportJob.h"
#include "platform/report/CReportJobState.h"

#include <QPrinterInfo>
#include <QTextDocument>
#include <cctype>

#include "platform/report/CReportOptionsDialog.h"

namespace {

std::string Key(const CString &name) {
    std::string k = name.str();
    for (char &c : k)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return k;
}

} // namespace

CReportJob::CReportJob() = default;
CReportJob::~CReportJob() = default;

bool CReportJob::Open(const CString &layoutFile, CString *error) {
    std::string why;
    CReportLayout layout;
    if (!CReportLayout::Load(layoutFile.str(), layout, &why)) {
        m_open = false;
        if (error)
            *error = why;
        return false;
    }
    SetLayout(layout);
    return true;
}

void CReportJob::SetLayout(const CReportLayout &layout) {
    m_layout = layout;
    m_open = true;
}

void CReportJob::DefineVariable(const CString &name, const CReportValue &value) {
    m_variables[Key(name)] = value;
}

void CReportJob::DefineField(const CString &name, const CReportValue &value) {
    m_fields[Key(name)] = value;
}

const CReportValue *CReportJob::Variable(const CString &name) const {
    const auto it = m_variables.find(Key(name));
    return it == m_variables.end() ? nullptr : &it->second;
}

const CReportValue *CReportJob::Field(const CString &name) const {
    const auto it = m_fields.find(Key(name));
    return it == m_fields.end() ? nullptr : &it->second;
}

bool CReportJob::Lookup(std::string_view name, std::string &value) const {
    const std::string key = Key(CString(std::string(name)));
    if (const auto f = m_fields.find(key); f != m_fields.end()) {
        value = f->second.text.str();
        return true;
    }
    if (const auto v = m_variables.find(key); v != m_variables.end()) {
        value = v->second.text.str();
        return true;
    }
    if (key == "page") {
        value = std::to_string(CurrentPage());
        return true;
    }
    value.clear();
    return false;
}

void CReportJob::ShowHelp() const {
    if (m_help)
        m_help(m_helpContext);
}

int CReportJob::PrintStart(ReportDestination destination, const CString &format) {
    if (!m_open)
        return kErrNoLayout;
    m_destination = destination;
    if (!format.IsEmpty())
        m_format = format;
    m_pages.clear();
    m_written.clear();
    m_failedFile.Empty();
    m_failedCause = 0;
    m_table = nullptr;
    m_pending.reset();
    m_rowsOnPage = 0;
    m_headerDone = false;
    m_started = true;
    return kOk;
}

void CReportJob::SetExportOption(const CString &key, const CString &value) {
    m_options[Key(key)] = value;
}

CString CReportJob::ExportOption(const CString &key) const {
    const auto it = m_options.find(Key(key));
    return it == m_options.end() ? CString() : it->second;
}

bool CReportJob::SetPrinterName(const CString &name) {
    if (QPrinterInfo::printerInfo(QString::fromStdString(name.str())).isNull())
        return false;
    m_printer.name = name.str();
    return true;
}

bool CReportJob::SavePrinterConfig(const CString &path) const {
    return m_printer.Save(path.str());
}

bool CReportJob::RestorePrinterConfig(const CString &path, CString *error) {
    std::string why;
    if (!CPrinterConfig::Load(path.str(), m_printer, &why)) {
        if (error)
            *error = why;
        return false;
    }
    return true;
}

int CReportJob::OptionsDialog(QWidget *parent, const CString &title, const CString &allowedFormats,
                              const CString &defaultFormat) {
    CReportOptionsDialog dialog(parent, *this, title, allowedFormats, defaultFormat);
    if (dialog.exec() != QDialog::Accepted)
        return kCancelled;
    dialog.Apply();
    return kOk;
}

void CReportJob::ProhibitPreviewAction(ReportPreviewAction action) {
    if (IsPreviewActionAllowed(action))
        m_prohibited.push_back(action);
}

bool CReportJob::IsPreviewActionAllowed(ReportPreviewAction action) const {
    for (ReportPreviewAction a : m_prohibited)
        if (a == action)
            return false;
    return true;
}
