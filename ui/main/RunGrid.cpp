#include "ui/main/RunGrid.h"

#include "data/Message.h"
#include "ui/common/BusyCursor.h"
#include "ui/common/ErrorReport.h"
#include "ui/common/RecordServices.h"

#include <optional>

using namespace Qt::StringLiterals;

namespace {

// The leading columns that stay in place: the key and the first two shown.
constexpr int kSplitColumns = 3;

// The problems of the list not yet said in this session.
QStringList NotYetReported(ReportedOnce& reported, const QString& kind, const QStringList& problems)
{
    QStringList fresh;
    for (const QString& problem : problems)
        if (reported.first(kind + u'|' + problem))
            fresh << problem;
    return fresh;
}

} // namespace

bool ReportedOnce::first(const QString& problem)
{
    if (m_reported.contains(problem))
        return false;
    m_reported.insert(problem);
    return true;
}

RunGridLoaded RunGridLoad(Database& db, DataGrid& grid, const RunContext& context,
                          ReportedOnce& reported, const std::optional<std::vector<qint64>>& layout)
{
    RunGridLoaded result;
    result.viewId = context.viewId;
    std::optional<QString> viewProblem;
    QStringList catalogueProblems;
    QStringList missingFields;
    std::optional<DataError> failure;
    {
        const BusyCursor busy;
        // The grid takes the new columns and rows in one go; it is emptied
        // only when there are none to take.
        if (context.listKey != kRunListKey) {
            grid.clearGrid();
        } else {
            // The old rows go before the new ones are read: a long grid is
            // never held twice. Nothing paints in between.
            grid.removeAllRows();
            try {
                RunGridData data =
                    layout ? RunGridRead(db, context, *layout) : RunGridRead(db, context);
                result.viewId = data.view.view.id;
                viewProblem = data.view.problem;
                catalogueProblems = data.catalogueProblems;
                missingFields = data.missingFields;
                if (data.rowsFailure) {
                    failure = data.rowsFailure;
                    result.ok = false;
                }
                const auto columns = static_cast<int>(data.columns.size());
                grid.setContent(data.columns, std::move(data.table));
                grid.setSplitColumns(columns > 4 ? kSplitColumns : 0);
            } catch (const DataError& e) {
                failure = e;
                result.ok = false;
                grid.clearGrid();
            }
        }
        result.currentView = context.listKey;
        result.recordCount = grid.rowCount();
        result.countText = RecordCountText(result.recordCount);
        result.helpText = StatusHelpHint();
        if (grid.rowCount() > 0) {
            grid.setCurrentRow(0);
            grid.addSelectedRow(0);
            result.currentRow = 0;
        }
    }

    // Each problem is said once for the whole load, after the grid is filled.
    // A broken view, a broken look-up and a field the runs lack are each said
    // once per session: a fallback to the catalogue leaves a broken view
    // chosen for every later load, and the catalogue's problems stay too.
    if (viewProblem && reported.first(QString::number(context.viewId) + u'|' + *viewProblem)) {
        MsgRequest box;
        box.text = *viewProblem;
        box.title = u"GridLoad()"_s;
        box.icon = MsgIcon::Exclamation;
        MsgShow(box);
    }
    CatalogueProblemsReport(NotYetReported(reported, u"look-up"_s, catalogueProblems),
                            NotYetReported(reported, u"field"_s, missingFields), u"GridLoad()"_s);
    if (failure)
        ErrorMessage(*failure, u"GridLoad()"_s);
    return result;
}
