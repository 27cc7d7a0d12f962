# The headers most files of a layer include, parsed once per layer instead of
# once per file: parsing Qt's headers was most of the build's time. Each list
# holds only what its layer may include, so a layer still cannot use a class
# of a layer above it. -DCMAKE_DISABLE_PRECOMPILE_HEADERS=ON builds without
# them, which shows a file that forgets an include.

# Arithmetic and the database: the standard library and Qt Core.
set(TARMIGO_PCH_CORE
    <algorithm> <array> <cmath> <functional> <limits> <memory> <optional>
    <string> <utility> <vector>
    <QDate> <QDateTime> <QDir> <QFile> <QHash> <QList> <QSet> <QString>
    <QStringList> <QStringView> <QTime> <QVariant>)

# The windows: Qt Widgets besides.
set(TARMIGO_PCH_WIDGETS ${TARMIGO_PCH_CORE}
    <QAction> <QApplication> <QCheckBox> <QComboBox> <QEvent> <QFrame>
    <QGridLayout> <QGroupBox> <QHBoxLayout> <QKeyEvent> <QLabel> <QLineEdit>
    <QListWidget> <QPlainTextEdit> <QPointer> <QPushButton> <QRadioButton>
    <QScopeGuard> <QSplitter> <QTimer> <QToolBar> <QVBoxLayout> <QWidget>)

# The tests: Qt Test besides.
set(TARMIGO_PCH_CALC_TEST ${TARMIGO_PCH_CORE} <QTest>)
set(TARMIGO_PCH_WINDOW_TEST ${TARMIGO_PCH_WIDGETS} <QTemporaryDir> <QTest>)

# AUTOMOC gives each target a mocs_compilation.cpp. Where the target's files
# hold no Q_OBJECT, or include their own moc output, it is
# empty, and loading the precompiled headers would be all the work of
# compiling it.
function(tarmigo_moc_without_pch)
    foreach(target ${ARGN})
        get_target_property(dir ${target} BINARY_DIR)
        set_source_files_properties(${dir}/${target}_autogen/mocs_compilation.cpp
            TARGET_DIRECTORY ${target} PROPERTIES SKIP_PRECOMPILE_HEADERS ON)
    endforeach()
endfunction()
