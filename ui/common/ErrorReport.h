#pragma once

#include "data/Database.h"
#include "data/Message.h"

#include <QString>

#include <functional>
#include <optional>
#include <type_traits>

// The general report of an error: its number, source and description, titled
// with the caller's source ("DataOpen()"); an empty source gives no title.
void ErrorMessage(const DataError& error, const QString& source);

// The error step of a record save: a broken unique key tells the user the
// record already exists and drops the pending change (cancelPending); any
// other error is said as a failed save (SaveFailedReport) and the change
// stays pending.
void DuplicateRecordCheck(const DataError& error, const std::function<void()>& cancelPending);

// What the user can do about an error whose number is one of SQLite's (our
// own errors use them too, for a full disk or a read-only file); empty for
// any other.
QString FailureRemedy(const DataError& error);

// What a failed write was to do.
enum class WriteAction { Save, Delete };

// A save (or a delete) that failed and was rolled back, said for the user:
// that nothing was saved, why (the disk is full, the folder is read-only,
// another program holds the file, the file is damaged) and what to do, and
// that the window keeps what was typed. The window's own message for the
// failure, where it has one, comes first. The error's number, source and
// text are the detail. No title: the program's.
MsgRequest SaveFailure(const DataError& error, WriteAction action = WriteAction::Save,
                       const QString& own = QString());
void SaveFailedReport(const DataError& error, WriteAction action = WriteAction::Save,
                      const QString& own = QString());

// Runs work and hands back, in the common error form, any error that escaped
// it; empty when it ran through.
std::optional<DataError> CatchUnexpected(const std::function<void()>& work);

// Runs one event handler; an error that escapes it is reported in the common
// form, under the program's title, and the program goes on. The result is
// deliver()'s, or false when it failed.
bool ReportUnexpected(const std::function<bool()>& deliver);

// The same for a handler with no result.
template<typename Work>
requires std::is_void_v<std::invoke_result_t<Work&>>
void ReportUnexpected(Work&& work)
{
    ReportUnexpected(std::function<bool()>([&work] {
        work();
        return true;
    }));
}

// The guard at the boundary of a user action that touches data. Qt does not
// let an exception pass through its own code (a signal's emission, the event
// loop), so every window connects such actions through it:
//
//     connect(cmdSave, &QPushButton::clicked, this, UserAction([this] { Save(); }));
//     connect(grid, &DataGrid::keyPressed, this,
//             UserAction([this](int key, Qt::KeyboardModifiers shift) { KeyDown(key, shift); }));
//
// An error that escapes the action is reported through ReportUnexpected, in
// the common form under the program's title, and the program goes on. What
// the action began in the database its own Transaction has rolled back by
// then, and the window keeps what the user typed. Event handlers that touch
// data (closeEvent, an event filter) call ReportUnexpected themselves.
template<typename Action> auto UserAction(Action action)
{
    // The signal's arguments reach an action that takes them.
    return [action = std::move(action)](auto&&... args) mutable {
        ReportUnexpected([&] {
            if constexpr (std::is_invocable_v<Action&, decltype(args)...>)
                action(std::forward<decltype(args)>(args)...);
            else
                action();
        });
    };
}
