#pragma once
// The small sketch of the installation that the make-up's wizard pages show beside their
// rows (control 1390): the chimney with one row of appliance boxes per occupancy, labelled
// by the page's mode.

#include <QWidget>

class CAufBauE;

namespace orvui {

class CMakeupSketch : public QWidget {
public:
    // Labels: 0 none, 1 appliances, 2 connecting pieces, 4 occupancies and chimney sections.
    enum : int { kNone = 0, kAppliances = 1, kConnectingPieces = 2, kChimneySections = 4 };

    CMakeupSketch(QWidget *parent, CAufBauE &aufbau, int mode);
    void SetMode(int mode);
    int GetMode() const { return m_nMode; }

protected:
    void paintEvent(QPaintEvent *e) override;

private:
    CAufBauE &m_AufBauE;
    int m_nMode;
};

} // namespace orvui
