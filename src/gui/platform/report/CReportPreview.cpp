#include "platform/report/CReportPreview.h"

#include <QFileDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QMessageBox>
#include <QPixmap>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>
#include <algorithm>

#include "platform/report/CReportJob.h"

namespace {

constexpr double kScreenDpi = 96.0;

} // namespace

CReportPreview::CReportPreview(QWidget *parent, CReportJob &job) : QDialog(parent), m_job(job) {
    const QString title = QString::fromStdString(job.Layout().title);
    setWindowTitle(title.isEmpty() ? QStringLiteral("Seitenansicht")
                                   : QStringLiteral("Seitenansicht - ") + title);
    auto *layout = new QVBoxLayout(this);
    auto *bar = new QHBoxLayout;
    auto button = [&](const QString &text, auto slot) {
        auto *b = new QPushButton(text, this);
        b->setAutoDefault(false);
        connect(b, &QPushButton::clicked, this, slot);
        bar->addWidget(b);
        return b;
    };
    m_first = button(QStringLiteral("|<"), [this] { ShowPage(0); });
    m_first->setToolTip(QStringLiteral("Erste Seite"));
    m_prev = button(QStringLiteral("<"), [this] { ShowPage(m_page - 1); });
    m_prev->setToolTip(QStringLiteral("Vorige Seite"));
    m_pageLabel = new QLabel(this);
    bar->addWidget(m_pageLabel);
    m_next = button(QStringLiteral(">"), [this] { ShowPage(m_page + 1); });
    m_next->setToolTip(QStringLiteral("Nächste Seite"));
    m_last = button(QStringLiteral(">|"), [this] { ShowPage(static_cast<int>(m_job.Pages().size()) - 1); });
    m_last->setToolTip(QStringLiteral("Letzte Seite"));
    bar->addSpacing(12);
    button(QStringLiteral("Verkleinern"), [this] { SetZoom(m_zoom / 1.25); });
    button(QStringLiteral("Vergrößern"), [this] { SetZoom(m_zoom * 1.25); });
    bar->addSpacing(12);
    m_print = button(QStringLiteral("&Drucken..."), [this] { PrintPages(); });
    m_export = button(QStringLiteral("&PDF speichern..."), [this] { ExportPdf(); });
    m_print->setVisible(job.IsPreviewActionAllowed(ReportPreviewAction::Print));
    m_export->setVisible(job.IsPreviewActionAllowed(ReportPreviewAction::Export));
    bar->addStretch(1);
    button(QStringLiteral("&Hilfe"), [this] { m_job.ShowHelp(); });
    QPushButton *close = button(QStringLiteral("&Schließen"), [this] { accept(); });
    close->setDefault(true);
    layout->addLayout(bar);

    m_view = new QLabel;
    m_view->setAlignment(Qt::AlignCenter);
    m_scroll = new QScrollArea(this);
    m_scroll->setWidget(m_view);
    m_scroll->setWidgetResizable(true);
    m_scroll->setBackgroundRole(QPalette::Dark);
    layout->addWidget(m_scroll, 1);
    // a page of the layout's width with room around it, within the screen
    const double widthPx = job.Layout().pageWidth * kScreenDpi / 25.4;
    resize(static_cast<int>(widthPx) + 80, 760);
    Refresh();
}

void CReportPreview::ShowPage(int index) {
    const int n = static_cast<int>(m_job.Pages().size());
    m_page = std::clamp(index, 0, std::max(n - 1, 0));
    Refresh();
}

void CReportPreview::SetZoom(double zoom) {
    m_zoom = std::clamp(zoom, 0.25, 4.0);
    Refresh();
}

void CReportPreview::Refresh() {
    const int n = static_cast<int>(m_job.Pages().size());
    m_pageLabel->setText(QStringLiteral("Seite %1 von %2").arg(n ? m_page + 1 : 0).arg(n));
    m_first->setEnabled(m_page > 0);
    m_prev->setEnabled(m_page > 0);
    m_next->setEnabled(m_page + 1 < n);
    m_last->setEnabled(m_page + 1 < n);
    const QImage image = m_job.PageImage(m_page, kScreenDpi * m_zoom);
    m_view->setPixmap(QPixmap::fromImage(image));
}

void CReportPreview::PrintPages() {
    QPrinter printer(QPrinter::HighResolution);
    m_job.ConfigurePrinter(printer);
    QPrintDialog dialog(&printer, this);
    if (dialog.exec() != QDialog::Accepted)
        return;
    if (m_job.PrintPagesTo(printer) != CReportJob::kOk)
        QMessageBox::warning(this, windowTitle(), QStringLiteral("Der Bericht kann nicht gedruckt werden."));
}

void CReportPreview::ExportPdf() {
    const QString path = QFileDialog::getSaveFileName(this, QStringLiteral("PDF speichern"), QString(),
                                                      QStringLiteral("PDF (*.pdf)"));
    if (path.isEmpty())
        return;
    if (m_job.WritePdf(CString(path.toStdString())) != CReportJob::kOk)
        QMessageBox::warning(this, windowTitle(), QString::fromStdString(m_job.FailureMessage().str()));
}
