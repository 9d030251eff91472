#pragma once

#include <QAccessible>
#include <QWidget>
#include <functional>

namespace netrel {

// A view drawn by a paint function that also draws it on a PDF page, or one
// centred line that says why there is nothing to draw (not counted yet, no
// trials recorded, ...). Never empty.
// A screen reader meets it by its name and reads what it draws as its
// description: the text given with the drawing, or the line shown instead.
// Tab reaches it, and a dotted frame shows that it has the focus.
class PaintedView final : public QWidget
{
    Q_OBJECT

public:
    using PaintFunction = std::function<void(QPainter &, const QRectF &)>;
    // The height a drawing needs at a width, for a view in a scroll area.
    using HeightFunction = std::function<double(double width)>;

    // `name` says what the view shows ("Пары станций: ..."); `role` what it
    // is to a screen reader.
    explicit PaintedView(const QString &name, QWidget *parent = nullptr,
                         QAccessible::Role role = QAccessible::Chart);

    // Without a height function the drawing fits the view; with one, the
    // view asks its scroll area for the height the drawing needs. `text`
    // says in words what the drawing shows.
    void setPaint(PaintFunction paint, const QString &text, HeightFunction height = {});
    void setMessage(const QString &message);

    // What a screen reader reads of the view besides its name.
    QString text() const { return accessibleDescription(); }
    QAccessible::Role role() const { return m_role; }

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
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;

private:
    PaintFunction m_paint;
    HeightFunction m_height;
    QString m_message;
    QAccessible::Role m_role;
};

} // namespace netrel
