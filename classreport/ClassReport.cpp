/*
 * Draws the statistics of a graded class as an A4 PDF in memory and, on request, writes it to a
 * file. The whole report is drawn twice by the same code: the first pass only finds the number of
 * pages, the second prints it in the footers. In each pass one object holds the painter and a
 * cursor that runs down the page; every section asks for the room it needs, draws at the cursor
 * and moves it on, and a page break draws the footer before it starts the next page. Tables are
 * first filled as plain data, then measured, then drawn row by row.
 */
#include "classreport/ClassReport.h"

#include <QCoreApplication>

#include "classreport/ReportTable.h"
#include "files/WholeFile.h"
#include "statistics/StatisticsText.h"
#include "statistics/TotalsHistogram.h"

#include <QBuffer>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QTextLayout>

#include <algorithm>
#include <cmath>
#include <numeric>

namespace markvell {

namespace {

// The same margin on all four sides. The writer's width, height and origin are then those of the
// area inside it, so no drawing code adds the margin again.
constexpr double marginMm = 15;

// Greys light enough for black text over them, dark enough to survive a cheap printer.
const QColor flaggedGrey(222, 222, 222);
const QColor barGrey(205, 205, 205);
const QColor ruleGrey(160, 160, 160);

// One sheet has a sentence of its own, as a translation may need; 0 sheets takes the "%1 sheets"
// form.
QString sheetsText(int sheets)
{
    return sheets == 1 ? QCoreApplication::translate("markvell", "1 sheet")
                       : QCoreApplication::translate("markvell", "%1 sheets").arg(sheets);
}

// One pass over the report. The painter begins on the writer as soon as this object is made, so
// the writer's resolution and page layout have to be set before. An object serves for one call of
// render(), which ends the painter.
class Renderer
{
public:
    Renderer(QPdfWriter* writer, int pageCount)
        : writer(writer)
        , pageCount(pageCount)
        , painter(writer)
    {
        // The footer's band is cut off the height first, so that what is laid out in area never
        // meets the footer. On A4 that leaves 297 - 2 * 15 - 8 = 259 mm of height and 210 - 2 * 15
        // = 180 mm of width.
        footerBand = mm(8);
        area = QRectF(0, 0, writer->width(), writer->height() - footerBand);
    }

    // Draws the sections in reading order and returns the number of pages they took, which the
    // second pass needs.
    int render(const ClassStatistics& statistics, const QString& subtitle, const QString& examName,
               const QStringList& absent)
    {
        paragraph(classReportTitle(examName), reportFont(18, true), 3);
        y += mm(1);
        if (!subtitle.isEmpty())
            paragraph(subtitle, reportFont(8.5), 3);
        y += mm(6);
        // Without a graded sheet a sentence stands in for the summary, and the version sections
        // are left out by the same test below. The absent students are listed either way.
        if (statistics.all.sheets == 0) {
            paragraph(
                QCoreApplication::translate("markvell", "No sheet was graded, so there are no statistics to report."),
                reportFont(11), 4);
        } else {
            paragraph(QCoreApplication::translate("markvell", "Summary"), headingFont(), 1);
            y += mm(1.5);
            drawTable(summaryTable(statistics), QString());
            if (statistics.versions.isEmpty()) {
                y += mm(4);
                paragraph(
                    QCoreApplication::translate("markvell", "No sheet has a version, so no question has statistics."),
                    reportFont(10), 4);
            }
        }
        absentSection(absent);
        if (statistics.all.sheets != 0)
            for (const VersionStatistics& version : statistics.versions)
                versionSection(version);
        // newPage() draws the footer of the page it leaves, so the last page gets its own here,
        // before the painter ends and the document is finished.
        footer();
        painter.end();
        return page;
    }

private:
    QPdfWriter* writer;
    int pageCount; // 0 while it is not known yet
    QPainter painter;
    QRectF area; // the page inside the margins, above the footer
    double footerBand = 0;
    // The top of the free space on the current page, in the writer's units and inside the margins.
    // Drawing starts here and moves it down by the height used; closeTable() and footer() leave it
    // alone.
    double y = 0;
    // Starts at 1, since the writer has its first page without a call of newPage().
    int page = 1;

    static QFont headingFont() { return reportFont(12, true); }

    // Leaves its own pen and font set on the painter. As a page break can come in the middle of a
    // section, code that draws after one has to set both again.
    void footer()
    {
        const QString text = pageCount > 0
            ? QCoreApplication::translate("markvell", "Class report — page %1 of %2").arg(page).arg(pageCount)
            : QCoreApplication::translate("markvell", "Class report — page %1").arg(page);
        painter.setPen(Qt::black);
        painter.setFont(reportFont(8));
        painter.drawText(QRectF(0, writer->height() - footerBand, writer->width(), footerBand),
                         Qt::AlignHCenter | Qt::AlignBottom, text);
    }

    // The footer goes first: once the writer has its new page, nothing more can be drawn on the
    // old one.
    void newPage()
    {
        footer();
        writer->newPage();
        ++page;
        y = area.top();
    }

    // A new page unless height fits below y, or y is at the top already.
    void keepTogether(double height)
    {
        // The second test keeps a block taller than a whole page from leaving a blank page before
        // it: at the top already, it is drawn there and runs over the bottom.
        if (y + height > area.bottom() && y > area.top())
            newPage();
    }

    // Measured for the writer, since a font's height in units depends on the resolution of the
    // device it is drawn on.
    double lineHeight(const QFont& font) { return QFontMetricsF(font, writer).height(); }

    // Text over the page's width, at most maxLines lines (the last one elided); a long
    // path breaks where it must.
    double paragraphHeight(const QString& text, const QFont& font, int maxLines)
    {
        // Wraps the text as paragraph() does, so that a caller can ask for the room of a text
        // before it draws anything. A text of 5 lines with maxLines 3 counts 3 lines.
        return std::min(maxLines, lineCount(text, font)) * lineHeight(font);
    }

    // Starts laying out text that wraps at words, or anywhere in a word too long for a line.
    static void beginWrapped(QTextLayout& layout)
    {
        // The option has to be set before the layout begins, as lines are broken while they are
        // created. The caller takes the lines and then calls endLayout().
        QTextOption option;
        option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
        layout.setTextOption(option);
        layout.beginLayout();
    }

    int lineCount(const QString& text, const QFont& font)
    {
        QTextLayout layout(text, font, writer);
        beginWrapped(layout);
        int lines = 0;
        for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
            // The width decides how much text this line takes, and so where the next one starts;
            // it has to be set before another line is created.
            line.setLineWidth(area.width());
            ++lines;
        }
        layout.endLayout();
        return lines;
    }

    // Lays the text out from height 0 and places it at y only when drawing, because the page break
    // in between may move y. With maxLines 3 and a text of 5 lines, the layout draws the first
    // two, and the third is drawn apart from all the text left, elided to the page's width. With
    // maxLines 1 a text too long is drawn wholly that second way.
    void paragraph(const QString& text, const QFont& font, int maxLines)
    {
        QTextLayout layout(text, font, writer);
        beginWrapped(layout);
        double height = 0;
        int lines = 0;
        int cut = -1; // where the text left over for an elided last line starts
        for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
            line.setLineWidth(area.width());
            // Only a last allowed line that leaves text over is cut; a text that ends just there
            // is drawn as it is. The line left by the break is not counted in lines, so the
            // drawing loop skips it.
            if (lines == maxLines - 1 && line.textStart() + line.textLength() < text.size()) {
                cut = line.textStart();
                break;
            }
            line.setPosition(QPointF(0, height));
            height += line.height();
            ++lines;
        }
        layout.endLayout();
        // Has to come before the pen and font are set, as a new page's footer changes both, and
        // before y is used.
        keepTogether(paragraphHeight(text, font, maxLines));
        painter.setPen(Qt::black);
        painter.setFont(font);
        for (int i = 0; i < lines; ++i)
            layout.lineAt(i).draw(&painter, QPointF(area.left(), y));
        y += height;
        if (cut >= 0) {
            const QString rest = QFontMetricsF(font, writer).elidedText(text.mid(cut), Qt::ElideRight, area.width());
            painter.drawText(QRectF(area.left(), y, area.width(), lineHeight(font)), Qt::AlignLeft | Qt::AlignTop,
                             rest);
            y += lineHeight(font);
        }
    }

    // One row for each version and a bold one for all sheets. The first column, of the row names,
    // has no title; the cells after it have to come in the order of summaryColumnTitles().
    ReportTable summaryTable(const ClassStatistics& statistics)
    {
        ReportTable table;
        table.titles = QStringList{QString()} + summaryColumnTitles();
        // One alignment for each title, since the drawing code looks it up by column. Numbers
        // stand right; the first and last columns are set left after this.
        table.alignments.fill(Qt::AlignRight | Qt::AlignVCenter, int(table.titles.size()));
        table.alignments.first() = Qt::AlignLeft | Qt::AlignVCenter;
        table.alignments.last() = Qt::AlignLeft | Qt::AlignVCenter;
        const auto row = [](const QString& name, const SummaryStatistics& summary, bool bold) {
            ReportRow result;
            result.cells.append({name, bold});
            for (const QString& text : summaryTexts(summary))
                result.cells.append({text, bold});
            return result;
        };
        for (const VersionStatistics& version : statistics.versions)
            table.rows.append(row(QCoreApplication::translate("markvell", "Version %1").arg(version.version),
                                  version.summary, false));
        table.rows.append(row(QCoreApplication::translate("markvell", "All sheets"), statistics.all, true));
        return table;
    }

    // One row for each question: the "!" column is put before those of itemColumnTitles(), so
    // every index here is one more than in itemTexts(). The last column holds the flags.
    ReportTable itemTable(const VersionStatistics& version)
    {
        ReportTable table;
        table.titles = QStringList{QStringLiteral("!")} + itemColumnTitles();
        const int flagsColumn = int(table.titles.size()) - 1;
        // drawRow() draws this column in the layout's fill font with wrapFlags, so the alignment
        // given to it below counts for its title only.
        table.fillColumn = flagsColumn;
        table.alignments.fill(Qt::AlignRight | Qt::AlignVCenter, int(table.titles.size()));
        table.alignments[0] = Qt::AlignHCenter | Qt::AlignVCenter;
        table.alignments[2] = Qt::AlignHCenter | Qt::AlignVCenter; // the key
        table.alignments[flagsColumn] = Qt::AlignLeft | Qt::AlignVCenter;
        // Has to change together with the columns before the options. Option index 0 of the key
        // makes cell 6 bold, index 3 cell 9.
        const int firstOption = 6; // "!", question, key, right, point-biserial, upper-lower
        for (const ItemStatistics& item : version.items) {
            ReportRow row;
            row.flagged = !item.flags.isEmpty();
            row.cells.append({row.flagged ? QStringLiteral("!") : QString(), true});
            for (const QString& text : itemTexts(item))
                row.cells.append({text, false});
            // A loop, as a key may give more than one option index; each of those counts is made
            // bold.
            for (const int option : keyOptionIndexes(item.keyAnswer))
                row.cells[firstOption + option].bold = true;
            table.rows.append(row);
        }
        return table;
    }

    // Draws the titles between two rules at y and moves y below them. The lines of each title come
    // already broken from the layout.
    void drawHeader(const ReportTable& table, const ReportTableLayout& layout)
    {
        // The rules run over the sum of the columns, not over the page, so they end with the
        // table.
        const double width = std::accumulate(layout.widths.begin(), layout.widths.end(), 0.0);
        const QFontMetricsF metrics(layout.header, writer);
        painter.setFont(layout.header);
        painter.setPen(Qt::black);
        double x = area.left();
        for (int c = 0; c < layout.widths.size(); ++c) {
            const QStringList& lines = layout.titles[c];
            // Bottom-aligned, so one-line titles sit on the line of the longest ones.
            double top = y + layout.headerHeight - layout.padding - lines.size() * metrics.height();
            for (const QString& line : lines) {
                // Each line has a box of its own height, so only the horizontal part of the
                // column's alignment matters here.
                const Qt::Alignment horizontal = table.alignments[c] & Qt::AlignHorizontal_Mask;
                painter.drawText(
                    QRectF(x + layout.padding, top, layout.widths[c] - 2 * layout.padding, metrics.height()),
                    int(horizontal | Qt::AlignVCenter), line);
                top += metrics.height();
            }
            x += layout.widths[c];
        }
        painter.setPen(QPen(Qt::black, mm(0.3)));
        painter.drawLine(QPointF(area.left(), y), QPointF(area.left() + width, y));
        painter.drawLine(QPointF(area.left(), y + layout.headerHeight),
                         QPointF(area.left() + width, y + layout.headerHeight));
        y += layout.headerHeight;
    }

    // The rule above a row is drawn after its grey, which would otherwise cover it.
    void drawRow(const ReportTable& table, const ReportTableLayout& layout, int index, bool underHeader)
    {
        const ReportRow& row = table.rows[index];
        const double height = layout.rowHeights[index];
        const double width = std::accumulate(layout.widths.begin(), layout.widths.end(), 0.0);
        if (row.flagged)
            painter.fillRect(QRectF(area.left(), y, width, height), flaggedGrey);
        // The header's lower rule already stands above the first row on a page; a grey one there
        // would be drawn over it.
        if (!underHeader) {
            painter.setPen(QPen(ruleGrey, mm(0.12)));
            painter.drawLine(QPointF(area.left(), y), QPointF(area.left() + width, y));
        }
        painter.setPen(Qt::black);
        double x = area.left();
        // A row with fewer cells than the table has columns leaves the rest blank.
        for (int c = 0; c < layout.widths.size() && c < row.cells.size(); ++c) {
            const QRectF box(x + layout.padding, y, layout.widths[c] - 2 * layout.padding, height);
            if (c == table.fillColumn) {
                painter.setFont(layout.fill);
                painter.drawText(box, wrapFlags, row.cells[c].text);
            } else {
                painter.setFont(row.cells[c].bold ? layout.bold : layout.font);
                painter.drawText(box, int(table.alignments[c]), row.cells[c].text);
            }
            x += layout.widths[c];
        }
        y += height;
    }

    // The rule under the last row on a page. It is drawn at y and takes no height, so it has to
    // come after that row and before any page break.
    void closeTable(const ReportTableLayout& layout)
    {
        const double width = std::accumulate(layout.widths.begin(), layout.widths.end(), 0.0);
        painter.setPen(QPen(Qt::black, mm(0.3)));
        painter.drawLine(QPointF(area.left(), y), QPointF(area.left() + width, y));
    }

    // A row never splits: one that does not fit goes to the next page, under the
    // caption and the header again.
    void drawTable(const ReportTable& table, const QString& continued)
    {
        // Laid out once for all rows, so the columns keep their widths from page to page.
        const ReportTableLayout layout = layOut(table, area.width(), writer);
        // Asks for the header and the first row together, so that a header does not stand alone at
        // the foot of a page.
        keepTogether(layout.headerHeight + (layout.rowHeights.isEmpty() ? 0 : layout.rowHeights.first()));
        drawHeader(table, layout);
        bool underHeader = true;
        for (int i = 0; i < table.rows.size(); ++i) {
            // Tested once for each row: one taller than a page gets a new page and is drawn there
            // all the same, rather than breaking pages without end.
            if (y + layout.rowHeights[i] > area.bottom()) {
                closeTable(layout);
                newPage();
                // The summary table passes no caption and repeats its header alone.
                if (!continued.isEmpty()) {
                    paragraph(continued, reportFont(9, true), 1);
                    y += mm(1);
                }
                drawHeader(table, layout);
                underHeader = true;
            }
            drawRow(table, layout, i, underHeader);
            underHeader = false;
        }
        closeTable(layout);
    }

    // A fixed height, shared by the drawing and by the room versionSection() asks for, so the two
    // cannot drift apart.
    static double histogramHeight() { return mm(62); }

    // Works from the outside in: the scale's numbers and the bar labels are measured first, the
    // plot gets what they leave, and then grid, bars, axes and captions are drawn. Without bins
    // nothing is drawn and y stays where it is.
    void drawHistogram(const SummaryStatistics& summary)
    {
        const QVector<HistogramBin> bins = totalsHistogram(summary.totals, summary.possible);
        if (bins.isEmpty())
            return;
        const QFont small = reportFont(7);
        const QFont caption = reportFont(8);
        const QFontMetricsF metrics(small, writer), captionMetrics(caption, writer);
        // Starts at 1, so that the top of the scale, by which the bar heights are divided, is not
        // 0 when no bin holds a sheet.
        int most = 1;
        for (const HistogramBin& bin : bins)
            most = std::max(most, bin.sheets);
        const int step = sheetsScaleStep(most, 5);
        // Rounds the highest count up to a whole step: with 13 sheets and a step of 5, (13 + 4) /
        // 5 * 5 = 15. A count of 15 stays 15.
        const int top = (most + step - 1) / step * step;
        double tickWidth = 0;
        for (int tick = 0; tick <= top; tick += step)
            tickWidth = std::max(tickWidth, metrics.horizontalAdvance(QString::number(tick)));

        // Every bar is labelled with its range; the labels stand upright when they do not
        // fit side by side.
        const double left = area.left() + captionMetrics.height() + mm(1.5) + tickWidth + mm(1.5);
        const double right = area.right() - mm(1);
        // The width of one bin, its bar and the gap beside it.
        const double slot = (right - left) / bins.size();
        double labelWidth = 0;
        for (const HistogramBin& bin : bins)
            labelWidth = std::max(labelWidth, metrics.horizontalAdvance(bin.label));
        // Decided by the widest label for all bins at once, with 1.5 mm to spare between
        // neighbours.
        const bool upright = labelWidth + mm(1.5) > slot;
        const double labelDepth = upright ? labelWidth : metrics.height();
        // Reckoned up from the histogram's foot: the caption, the labels, then a gap. Upright
        // labels start 1.8 mm below the axis and level ones 1 mm, so 3.3 and 2.5 both leave 1.5 mm
        // between labels and caption.
        const double bottom = y + histogramHeight() - captionMetrics.height() - labelDepth - mm(upright ? 3.3 : 2.5);
        // A line of small text and 1 mm stay free above the plot, for the count over a bar that
        // reaches the top of the scale.
        const QRectF plot(QPointF(left, y + metrics.height() + mm(1)), QPointF(right, bottom));

        // The scale: a grid line at each step, its count beside the axis.
        painter.setFont(small);
        for (int tick = 0; tick <= top; tick += step) {
            // The height is a double and is multiplied first, so the division is not a
            // whole-number one: tick 5 of a top of 15 lies a third of the way up.
            const double at = plot.bottom() - plot.height() * tick / top;
            // Tick 0 gets no grid line, as the axis is drawn there.
            if (tick > 0) {
                painter.setPen(QPen(ruleGrey, mm(0.1), Qt::DashLine));
                painter.drawLine(QPointF(plot.left(), at), QPointF(plot.right(), at));
            }
            painter.setPen(QPen(Qt::black, mm(0.2)));
            painter.drawLine(QPointF(plot.left() - mm(0.8), at), QPointF(plot.left(), at));
            painter.drawText(
                QRectF(plot.left() - mm(1.5) - tickWidth, at - metrics.height() / 2, tickWidth, metrics.height()),
                Qt::AlignRight | Qt::AlignVCenter, QString::number(tick));
        }

        // The bars, each with its count above it and its range below.
        const double gap = slot * 0.15;
        for (int i = 0; i < bins.size(); ++i) {
            const HistogramBin& bin = bins[i];
            const double x = plot.left() + slot * i;
            const double height = plot.height() * bin.sheets / top;
            // An empty bin has neither bar nor count, but keeps its tick and label, so the ranges
            // run on without a hole.
            if (bin.sheets > 0) {
                painter.setPen(QPen(Qt::black, mm(0.2)));
                painter.setBrush(barGrey);
                // Half the gap on either side leaves the bar 85% of its slot, centred over the
                // tick.
                painter.drawRect(QRectF(x + gap / 2, plot.bottom() - height, slot - gap, height));
                painter.setBrush(Qt::NoBrush);
                // Three slots wide and centred on the bar, so that a count wider than a narrow
                // slot is not clipped.
                painter.drawText(
                    QRectF(x - slot, plot.bottom() - height - metrics.height() - mm(0.3), 3 * slot, metrics.height()),
                    Qt::AlignHCenter | Qt::AlignBottom, QString::number(bin.sheets));
            }
            painter.setPen(QPen(Qt::black, mm(0.2)));
            const double centre = x + slot / 2;
            painter.drawLine(QPointF(centre, plot.bottom()), QPointF(centre, plot.bottom() + mm(0.8)));
            if (upright) {
                // Read from below, its end a little under the tick, which it would seem to go on.
                painter.save();
                // After the turn the text's x axis runs up the page from the tick. The box from
                // -labelWidth to 0 therefore hangs below it, and right alignment brings the end of
                // each label up to the axis, whatever its length.
                painter.translate(centre, plot.bottom() + mm(1.8));
                painter.rotate(-90);
                painter.drawText(QRectF(-labelWidth, -metrics.height() / 2, labelWidth, metrics.height()),
                                 Qt::AlignRight | Qt::AlignVCenter, bin.label);
                // Back to page coordinates, in which the next bar is placed.
                painter.restore();
            } else {
                painter.drawText(QRectF(centre - slot / 2, plot.bottom() + mm(1), slot, metrics.height()),
                                 Qt::AlignHCenter | Qt::AlignTop, bin.label);
            }
        }
        // The axes come last, so that they lie over the feet of the bars and the ends of the grid
        // lines.
        painter.setPen(QPen(Qt::black, mm(0.3)));
        painter.drawLine(plot.bottomLeft(), plot.bottomRight());
        painter.drawLine(plot.bottomLeft(), plot.topLeft());

        painter.setFont(caption);
        painter.drawText(
            QRectF(plot.left(), y + histogramHeight() - captionMetrics.height(), plot.width(), captionMetrics.height()),
            Qt::AlignHCenter | Qt::AlignBottom, QCoreApplication::translate("markvell", "Total points"));
        // Turned about a point on the left edge at half the plot's height: the text is centred
        // along the axis and takes one caption line of width, which the plot's left edge leaves
        // free.
        painter.save();
        painter.translate(area.left(), plot.center().y());
        painter.rotate(-90);
        painter.drawText(QRectF(-plot.height() / 2, 0, plot.height(), captionMetrics.height()),
                         Qt::AlignHCenter | Qt::AlignTop, QCoreApplication::translate("markvell", "Sheets"));
        painter.restore();
        y += histogramHeight();
    }

    // The class list's students with no sheet, after the summary: who still has to sit it.
    void absentSection(const QStringList& absent)
    {
        if (absent.isEmpty())
            return;
        keepTogether(mm(6) + lineHeight(headingFont()) + mm(1.5) + 2 * lineHeight(reportFont(9)));
        y += mm(6);
        // The heading gives the full number of students, even where the names below it are cut
        // short.
        const QString heading = absent.size() == 1
            ? QCoreApplication::translate("markvell", "1 student on the list has no sheet")
            : QCoreApplication::translate("markvell", "%1 students on the list have no sheet").arg(absent.size());
        paragraph(heading, headingFont(), 1);
        y += mm(1.5);
        // At most 12 lines; names beyond them are lost in the elided last line.
        paragraph(absent.join(QStringLiteral(", ")), reportFont(9), 12);
    }

    // Fills and lays out the table before drawing anything, since the room to ask for depends on
    // its header and first row. drawTable() lays the same table out again for itself.
    void versionSection(const VersionStatistics& version)
    {
        const QString heading = QCoreApplication::translate("markvell", "Version %1 — %2")
                                    .arg(version.version, sheetsText(version.summary.sheets));
        const QString legend = QStringLiteral("Right: the share of sheets answering right. In bold: the count of the "
                                              "key's answer. ! on grey: a question flagged for a look.");
        const ReportTable items = itemTable(version);
        const ReportTableLayout layout = layOut(items, area.width(), writer);
        const double start = mm(8);
        // The heading, the histogram and the table's first row on one page.
        const double together = start + lineHeight(headingFont()) + mm(3) + histogramHeight() + mm(4) +
            paragraphHeight(legend, reportFont(7.5), 3) + mm(1.5) + layout.headerHeight +
            (layout.rowHeights.isEmpty() ? lineHeight(reportFont(10)) : layout.rowHeights.first());
        // The sum repeats the gaps used below and has to change with them: 8 + 3 + 62 + 4 + 1.5 =
        // 78.5 mm, besides the texts, the header and the first row. Without rows, one line of text
        // stands in for the row.
        keepTogether(together);
        // The gap parts this version from what is above it, so it is dropped at the top of a page.
        if (y > area.top())
            y += start;
        paragraph(heading, headingFont(), 1);
        y += mm(3);
        drawHistogram(version.summary);
        y += mm(4);
        // A version without graded questions still has its heading and histogram, but a sentence
        // in place of legend and table.
        if (items.rows.isEmpty()) {
            paragraph(QCoreApplication::translate("markvell", "No question of this version was graded."),
                      reportFont(10), 2);
            return;
        }
        paragraph(legend, reportFont(7.5), 3);
        y += mm(1.5);
        drawTable(items, QCoreApplication::translate("markvell", "Version %1, continued").arg(version.version));
    }
};

// The report drawn once; the number of pages it took in *pages.
QByteArray renderReport(const ClassStatistics& statistics, const QString& subtitle, const QString& examName,
                        const QStringList& absent, int pageCount, int* pages)
{
    // The writer writes into bytes through the buffer, so both are declared outside the inner
    // block and outlive it. At its end the renderer goes first, then the writer its painter points
    // to, and only then are the bytes returned.
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    {
        QPdfWriter writer(&buffer);
        // Resolution and layout are set before the renderer is made: it starts painting and takes
        // the page's size from the writer in its constructor.
        writer.setResolution(reportResolution);
        writer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait,
                                         QMarginsF(marginMm, marginMm, marginMm, marginMm), QPageLayout::Millimeter));
        writer.setTitle(classReportTitle(examName));
        writer.setCreator(QStringLiteral("Markvell"));
        Renderer renderer(&writer, pageCount);
        *pages = renderer.render(statistics, subtitle, examName, absent);
    }
    return bytes;
}

} // namespace

// Serves both as the heading on the first page and as the document's title. Runs of white space
// become one space and the ends are trimmed, so a name of spaces alone counts as no name.
QString classReportTitle(const QString& examName)
{
    const QString name = examName.simplified();
    return name.isEmpty() ? QCoreApplication::translate("markvell", "Class report")
                          : QCoreApplication::translate("markvell", "Class report: %1").arg(name);
}

// Returns the bytes of the PDF, or none without a graphical application, which writeClassReport()
// takes as failure.
QByteArray classReportPdf(const ClassStatistics& statistics, const QString& subtitle, const QString& examName,
                          const QStringList& absent)
{
    // Fonts need the Gui application; without one there is no report, not a crash.
    if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
        return {};
    // Drawn twice: the footer's page count is known only once the whole report is laid out.
    int pages = 0;
    // This pass's bytes are dropped; with a page count of 0 its footers show no total. The footer
    // has a band of its own, so the longer text of the second pass moves no page break and the
    // count still holds.
    renderReport(statistics, subtitle, examName, absent, 0, &pages);
    return renderReport(statistics, subtitle, examName, absent, pages, &pages);
}

// Returns true when the file was written. If no report could be drawn, the path is not touched and
// the reason goes to error, which may be null here; otherwise the result and any error are those
// of writeWholeFile().
bool writeClassReport(const QString& path, const ClassStatistics& statistics, const QString& subtitle,
                      const QString& examName, QString* error, const QStringList& absent)
{
    const QByteArray pdf = classReportPdf(statistics, subtitle, examName, absent);
    if (pdf.isEmpty()) {
        if (error)
            *error =
                QCoreApplication::translate("markvell", "the report could not be drawn (no graphical application)");
        return false;
    }
    return writeWholeFile(path, pdf, error);
}

} // namespace markvell
