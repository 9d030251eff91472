#pragma once

#include <QWidget>
#include <functional>

namespace netrel {

// A view drawn by a paint function that also draws it on a PDF page, or one
// centred line that says why there is nothing to draw (not counted yet, no
// trials recorded, ...). Never empty.
class PaintedView final : public QWidget
{
    Q_OBJECT

public:
    using PaintFunction = std::function<void(QPainter &, const QRectF &)>;
    // The height a drawing needs at a width, for a view in a scroll area.
    using HeightFunction = std::function<double(double width)>;

    explicit PaintedView(QWidget *parent = nullptr);

    // Without a height function the drawing fits the view; with one, the
    // view asks its scroll area for the height the drawing needs.
    void setPaint(PaintFunction paint, HeightFunction height = {});
    void setMessage(const QString &message);

    // The line shown instead of a drawing; empty while the drawing shows.
    const QString &message() const { return m_message; }
    bool hasDrawing() const { return m_message.isEmpty() && static_cast<bool>(m_paint); }
    // What draws the view, for the report and the tests; empty without a drawing.
    const PaintFunction &paintFunction() const { return m_paint; }

    bool hasHeightForWidth() const override;
    int heightForWidth(int width) const override;

signals:
    // A left press, in the widget's coordinates.
    void pressed(QPointF position);

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;

private:
    PaintFunction m_paint;
    HeightFunction m_height;
    QString m_message;
};

} // namespace netrel
