/*
 * Shows one car's stored values in boxes and writes them back, on behalf of RecordWindow, which
 * learns in the constructor which table, key and delete functions to work with. Loading runs from
 * CarRead into the boxes; saving runs from the boxes through RecordValidate and RecordWrite to
 * CarAdd or CarUpdate. Key 0 stands for a car not stored yet. The setup buttons pass the car's key
 * to another window, so they go through SavedFirst and read the key after it.
 */
#include "ui/records/frmCar.h"

#include "data/CarRecord.h"
#include "data/CarSetup.h"
#include "data/Message.h"
#include "data/RecordRead.h"
#include "ui/common/Controls.h"
#include "ui/common/EntryHelpers.h"
#include "ui/common/ErrorReport.h"
#include "ui/common/LongText.h"
#include "ui/common/MainWindowLink.h"
#include "ui/common/NotesView.h"
#include "ui/common/RecordServices.h"
#include "ui/common/TuneUpDefault.h"
#include "ui/tuneup/frmCarSetup.h"

#include <QAction>
#include <QCheckBox>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSplitter>

using namespace Qt::StringLiterals;

// The controls must exist before they are registered and watched, and FormLoad comes last so that
// it finds them in place. It is called in the constructor body, where virtual calls already reach
// this class's overrides.
frmCar::frmCar(QWidget* owner)
    : RecordWindow(owner, {.formName = u"frmCar"_s,
                           .recordWord = u"Car"_s,
                           .helpContextId = 740,
                           .store = {u"tblCars"_s, u"lCar_id"_s, u"sCar_nm"_s, CarDeleteAllowed,
                                     CarDelete, MainList::Cars}})
{
    ControlsBuild();
    RecordListSet(lstCars);
    NameBoxSet(txtCar_nm);
    FieldWatch(txtCar_nm, {.properCase = true});
    FieldWatch(txtCar_num, {.properCase = true});
    FieldWatch(txtCar_weight);
    FieldWatch(rtbCarNotes_tx);
    FieldWatch(chkCarryForward);
    connect(sscmdBaseSetup, &QPushButton::clicked, this,
            [this] { ReportUnexpected([&] { sscmdBaseSetup_Click(); }); });
    connect(sscmdDASetup, &QPushButton::clicked, this,
            [this] { ReportUnexpected([&] { CarSetupShow(kSetupCategoryDA); }); });
    connect(sscmdTSSetup, &QPushButton::clicked, this,
            [this] { ReportUnexpected([&] { CarSetupShow(kSetupCategoryTS); }); });
    FormLoad();
}

void frmCar::ControlsBuild()
{
    MAKE_CONTROL(splCar, Qt::Horizontal, FormBody());
    MAKE_CONTROL(lstCars, splCar);
    MAKE_CONTROL(SSPanel1, splCar);
    SSPanel1->setFrameShape(QFrame::StyledPanel);

    MAKE_CONTROL(lblCar_nm, u"Name:"_s, SSPanel1);
    MAKE_CONTROL(txtCar_nm, SSPanel1);
    MAKE_CONTROL(lblCar_num, u"Number:"_s, SSPanel1);
    MAKE_CONTROL(txtCar_num, SSPanel1);
    MAKE_CONTROL(lblCar_weight, u"Weight:"_s, SSPanel1);
    MAKE_CONTROL(txtCar_weight, SSPanel1);
    MAKE_CONTROL(chkCarryForward, u"Carry Forward Run Information"_s, SSPanel1);
    MAKE_CONTROL(sscmdTSSetup, u"TS Setup"_s, SSPanel1);
    MAKE_CONTROL(sscmdDASetup, u"DA Setup"_s, SSPanel1);
    MAKE_CONTROL(rtbCarNotes_tx, SSPanel1);
    MAKE_CONTROL(sscmdBaseSetup, u"Tune-Up Setup"_s, SSPanel1);
    lblCar_nm->setBuddy(txtCar_nm);
    lblCar_num->setBuddy(txtCar_num);
    lblCar_weight->setBuddy(txtCar_weight);
    txtCar_weight->setMaximumWidth(Twips(this, 1200));
    txtCar_num->setMaximumWidth(Twips(this, 1200));
    // Tab leaves the notes instead of typing a tab character; without this the tab order set below
    // would stop here and not reach the tune-up button.
    rtbCarNotes_tx->setTabChangesFocus(true);

    auto* fields = new QGridLayout(SSPanel1);
    fields->addWidget(lblCar_nm, 0, 0);
    fields->addWidget(txtCar_nm, 0, 1, 1, 2);
    fields->addWidget(lblCar_num, 1, 0);
    fields->addWidget(txtCar_num, 1, 1);
    fields->addWidget(lblCar_weight, 2, 0);
    fields->addWidget(txtCar_weight, 2, 1);
    fields->addWidget(chkCarryForward, 3, 1, 1, 2);
    auto* setups = new QHBoxLayout;
    setups->addWidget(sscmdTSSetup);
    setups->addWidget(sscmdDASetup);
    setups->addStretch(1);
    fields->addLayout(setups, 4, 1, 1, 2);
    fields->addWidget(rtbCarNotes_tx, 5, 0, 1, 3);
    auto* base = new QHBoxLayout;
    base->addStretch(1);
    base->addWidget(sscmdBaseSetup);
    fields->addLayout(base, 6, 0, 1, 3);
    // Column 2 takes the spare width: the name box spans into it and grows with the window, while
    // number and weight stay in column 1. Row 5, the notes, takes the spare height.
    fields->setColumnStretch(2, 1);
    fields->setRowStretch(5, 1);

    ListPanesBuild(splCar, {lstCars, SSPanel1}, {2400, 5400});
    splCar->setStretchFactor(1, 1);
    TabOrderSet({lstCars, txtCar_nm, txtCar_num, txtCar_weight, chkCarryForward, sscmdTSSetup,
                 sscmdDASetup, rtbCarNotes_tx, sscmdBaseSetup});
    resize(Twips(this, 8400), Twips(this, 5400));
}

// ---- The car record ----------------------------------------------------------------

bool frmCar::RecordFieldsLoad(qint64 key)
{
    // A car that cannot be read gives false before a box is touched, so the fields keep what they
    // showed.
    const std::optional<Record> car = CarRead(gDb, key);
    if (!car)
        return false;
    LongTextSet(txtCar_nm, FieldText(car->text(u"sCar_nm"_s)));
    LongTextSet(txtCar_num, FieldText(car->text(u"sCar_num"_s)));
    txtCar_weight->setText(FieldText(car->text(u"iCarWeight_val"_s)));
    const QString notes = car->text(u"sCarNotes_tx"_s);
    // The box gets the notes twice, as text to show and as the stored value; RecordWrite later
    // asks the box itself for the value to save.
    rtbCarNotes_tx->setNotes(NotesText(notes), car->stored(u"sCarNotes_tx"_s));
    chkCarryForward->setChecked(car->yesNo(u"lCarryForward_info"_s));
    return true;
}

void frmCar::RecordFieldsClear()
{
    // The weight and the carry-forward choice pass on to the new car.
    txtCar_nm->clear();
    txtCar_num->clear();
    // RecordWrite hands the same placeholder to notesValue, so the two calls must go on using one
    // text.
    rtbCarNotes_tx->setNotes(NotesPlaceholder());
}

// The checks run in the order of the fields and stop at the first failure, so the user sees one
// message at a time, tied to the box concerned. A name or number of blanks counts as empty.
bool frmCar::RecordValidate()
{
    if (txtCar_nm->text().trimmed().isEmpty()) {
        DataEntryErrorShow(u"Car Name Must Be Filled In"_s, txtCar_nm);
        return false;
    }
    if (LongTextOf(txtCar_num).trimmed().isEmpty()) {
        DataEntryErrorShow(u"Car Number Must Be Filled In"_s, txtCar_num);
        return false;
    }
    // An empty optional means the text is no usable weight. RecordWrite reads the box with the
    // same function, so what passes here is also what gets stored.
    if (!CarWeightRead(txtCar_weight->text())) {
        DataEntryErrorShow(u"Car Weight Must Be A Whole Number"_s, txtCar_weight);
        return false;
    }
    return true;
}

// Key 0 adds a car and returns the key CarAdd gives; another key updates that car and comes back
// unchanged. The values are taken as they stand, so RecordValidate has to come first.
qint64 frmCar::RecordWrite(qint64 key)
{
    CarValues car;
    car.name = TextOrNull(LongTextOf(txtCar_nm));
    car.number = TextOrNull(LongTextOf(txtCar_num));
    car.weight = CarWeightRead(txtCar_weight->text()).value_or(NullValue());
    car.notes = rtbCarNotes_tx->notesValue(NotesPlaceholder());
    car.carryForward = chkCarryForward->isChecked();
    if (key == 0)
        return CarAdd(gDb, car);
    CarUpdate(gDb, key, car);
    return key;
}

void frmCar::CarDeleteToolSetup(QAction* tool, qint64 carId)
{
    // The same function is given to RecordWindow in the constructor, so the tool and the window
    // follow one rule. The id is the caller's and need not be the car shown.
    tool->setEnabled(CarDeleteAllowed(gDb, carId));
}

void frmCar::CarRecordDelete(qint64 carId)
{
    RecordDelete(carId);
}

// ---- The setup buttons ------------------------------------------------------------

bool frmCar::SavedFirst(bool edits)
{
    // With nothing to save the caller goes on without a question. Otherwise true comes back only
    // when the user agrees and FormSave succeeds.
    if (!edits)
        return true;
    MsgRequest question;
    question.text = u"The Car information you've entered so far must be saved before "
                    "continuing.  Save it now?"_s;
    question.title = u"Loading Tune-Up Setup Window"_s;
    question.buttons = MsgButtons::OkCancel;
    if (MsgShow(question) != MsgResult::Ok)
        return false;
    return FormSave();
}

void frmCar::sscmdBaseSetup_Click()
{
    // The order matters: SavedFirst may store a new car, and CarId is 0 until that has happened.
    // Tested first, a new car would be turned away before it could be saved.
    if (!SavedFirst(DataChanged() || RecordAdd()) || CarId() == 0)
        return;
    TuneUpDefaultWindow* tuneUp = TuneUpDefaultInstance();
    if (!tuneUp)
        return;
    // The car id goes in before PreShow, and the manual setup is set once the window is up.
    tuneUp->CarIdBox()->setText(QString::number(CarId()));
    tuneUp->PreShow(0, 0);
    TuneUpDefaultShow(tuneUp, this);
    tuneUp->SetManualSetup();
}

void frmCar::CarSetupShow(const QString& category)
{
    // Edits of a stored car may wait: the setup runs belong to its key.
    if (!SavedFirst(RecordAdd()) || CarId() == 0)
        return;
    frmCarSetup* setup = frmCarSetup::Instance();
    setup->txtCarId->setText(QString::number(CarId()));
    setup->txtSetupType->setText(category);
    setup->PreShow(true, false, this);
    WindowBringUp(setup);
}
