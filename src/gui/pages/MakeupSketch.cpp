#include "pages/MakeupSketch.h"

#include <QPainter>

#include "model/CAufBauE.h"
#include "model/CAufBauSkizze.h"
#include "platform/qt/CDC.h"
#include "platform/qt/MessageRouter.h"
#include "sketch/SketchPainters.h"

namespace orvui {

namespace {
constexpr int kSketchId = 1390;
} // namespace

CMakeupSketch::CMakeupSketch(QWidget *parent, CAufBauE &aufbau, int mode)
    : QWidget(parent), m_AufBauE(aufbau), m_nMode(mode) {
    SetDlgCtrlID(this, kSketchId);
    setMinimumSize(140, 160);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
}

void CMakeupSketch::SetMode(int mode) {
    m_nMode = mode;
    update();
}

void CMakeupSketch::paintEvent(QPaintEvent *) {
    QPainter painter(this);
    CDC dc(&painter);
    PaintAufBauSkizze(&dc, CAufBauSkizze::LayoutSketch(m_AufBauE, width(), height(), m_nMode));
}

} // namespace orvui
