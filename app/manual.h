// The manual that Help > How to use opens, and the version box's line on how
// to reach the maker.
//
// A build that names an online manual (-DZELKIT_MANUAL_URL=...) opens that
// address. Otherwise the window opens the HTML manual on this computer: the
// one installed with the program (manual.html in the documentation folder of
// the program's install prefix), else the one in the build tree, for a
// program run from there.
#pragma once

#include <QString>
#include <QStringList>
#include <QUrl>

namespace zelkit::app {

// The build's online manual; empty when the build names none.
QString OnlineManual();

// The address Help > How to use opens in this program.
QUrl ManualAddress();

// online when it is not empty; otherwise the first of manual_files that is a
// file, as a file address, or the first of them when none is (the browser
// then says so: a manual that does not open is not reported).
//   ChooseManualAddress("", {"/usr/share/doc/zelkit/manual.html", built})
QUrl ChooseManualAddress(const QString& online, const QStringList& manual_files);

// "連絡先: " and the online manual's site (https://HOST/); without an online
// manual, the distributor the program was had from, since no site is known.
QString ContactLine(const QString& online);

}  // namespace zelkit::app
