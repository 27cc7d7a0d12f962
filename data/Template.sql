-- The template database: the state of a database file before the schema
-- upgrade has run. The build turns this script into Upgrade/Tarmigo.mdb; the
-- program copies that file into the data folder on first start and upgrades
-- it there like any older file, so the upgrade adds the car-setup table, the
-- interval times, the custom fields, maintenance and the base tune-up.
--
-- Storage: keys INTEGER PRIMARY KEY AUTOINCREMENT; text TEXT COLLATE NOCASE;
-- yes/no INTEGER NOT NULL DEFAULT 0 holding -1 or 0; numbers REAL; dates and
-- times TEXT (YYYY-MM-DD, HH:MM:SS); money INTEGER ten-thousandths.

-- One row per run down the strip.
CREATE TABLE tblRuns (
    lRun_id INTEGER PRIMARY KEY AUTOINCREMENT,
    lRun_num INTEGER,
    lEvent_id INTEGER,
    lCar_id INTEGER,
    lOpponent_id INTEGER,
    lRunType_id INTEGER,
    dtRun_dt TEXT,
    dtRun_tm TEXT,
    bFullRun_fl INTEGER NOT NULL DEFAULT 0,
    lPoints_val INTEGER,
    sLogFile_nm TEXT COLLATE NOCASE,
    iExhaustTemp_val REAL,
    sLane_nm TEXT COLLATE NOCASE,
    sRunNotes_tx TEXT COLLATE NOCASE,
    iDialIn_val REAL,
    iReactionTime_val REAL,
    iVehicleReactionTime_val REAL,
    i60Foot_et REAL,
    i330Foot_et REAL,
    i18Mile_et REAL,
    i18Mile_mph REAL,
    i1000Foot_et REAL,
    i14Mile_et REAL,
    i14Mile_mph REAL,
    iMarginOfVictory_ft REAL,
    iTemp_val REAL,
    iHumidity_val REAL,
    iBarometricPressure_val REAL,
    iPressureAltitude_val REAL,
    iCorrFactor_val REAL,
    iDensityAlt_val REAL,
    iAirDensity_val REAL,
    iVaporPressure_val REAL,
    iDewPoint_val REAL,
    iDryBarometer_val REAL,
    iWetBulbTemp_val REAL,
    sEngine_desc TEXT COLLATE NOCASE,
    sValveLash_val TEXT COLLATE NOCASE,
    sExhaustValveLash_val TEXT COLLATE NOCASE,
    sTiming_val TEXT COLLATE NOCASE,
    sSparkPlugs_val TEXT COLLATE NOCASE,
    sPlugGap_val TEXT COLLATE NOCASE,
    sCamAdvance_val TEXT COLLATE NOCASE,
    sBlowerOverdrive_val TEXT COLLATE NOCASE,
    sJet1_val TEXT COLLATE NOCASE,
    sJet2_val TEXT COLLATE NOCASE,
    sJet3_val TEXT COLLATE NOCASE,
    sJet4_val TEXT COLLATE NOCASE,
    sJet5_val TEXT COLLATE NOCASE,
    sJet6_val TEXT COLLATE NOCASE,
    sJet7_val TEXT COLLATE NOCASE,
    sJet8_val TEXT COLLATE NOCASE,
    sCarburetor_val TEXT COLLATE NOCASE,
    sSquirters1_val TEXT COLLATE NOCASE,
    sSquirters2_val TEXT COLLATE NOCASE,
    sSquirters3_val TEXT COLLATE NOCASE,
    sSquirters4_val TEXT COLLATE NOCASE,
    sPowerValves1_val TEXT COLLATE NOCASE,
    sPowerValves2_val TEXT COLLATE NOCASE,
    sPowerValves3_val TEXT COLLATE NOCASE,
    sPowerValves4_val TEXT COLLATE NOCASE,
    sMainBPJet_val TEXT COLLATE NOCASE,
    sHiSpeedBPJet_val TEXT COLLATE NOCASE,
    sHiSpeedSettingBPJet_val TEXT COLLATE NOCASE,
    sOtherBPJet_val TEXT COLLATE NOCASE,
    sOtherSettingBPJet_val TEXT COLLATE NOCASE,
    sNitro_val TEXT COLLATE NOCASE,
    sTrans1_val TEXT COLLATE NOCASE,
    sTrans2_val TEXT COLLATE NOCASE,
    sTrans3_val TEXT COLLATE NOCASE,
    sTrans4_val TEXT COLLATE NOCASE,
    sTrans5_val TEXT COLLATE NOCASE,
    sConverter_val TEXT COLLATE NOCASE,
    sRingPinion_val TEXT COLLATE NOCASE,
    sSpringPressure_val TEXT COLLATE NOCASE,
    sCounterWeight_val TEXT COLLATE NOCASE,
    sFrontEndTravel_val TEXT COLLATE NOCASE,
    sWheelieBarHeight_val TEXT COLLATE NOCASE,
    sSlicks_val TEXT COLLATE NOCASE,
    sSuspensionBarLocations_val TEXT COLLATE NOCASE,
    sTirePressure_val TEXT COLLATE NOCASE,
    sLaunchRPM_val TEXT COLLATE NOCASE,
    sShiftRPM_val TEXT COLLATE NOCASE,
    sDelayBox_val TEXT COLLATE NOCASE,
    sThrottleStop1_val TEXT COLLATE NOCASE,
    sThrottleStop2_val TEXT COLLATE NOCASE,
    sThrottleStop3_val TEXT COLLATE NOCASE,
    sThrottleStop4_val TEXT COLLATE NOCASE,
    sHatNozzle1_val TEXT COLLATE NOCASE,
    sHatNozzle2_val TEXT COLLATE NOCASE,
    sHatNozzle3_val TEXT COLLATE NOCASE,
    sHatNozzle4_val TEXT COLLATE NOCASE,
    sHatNozzle5_val TEXT COLLATE NOCASE,
    sHatNozzle6_val TEXT COLLATE NOCASE,
    sHatNozzle7_val TEXT COLLATE NOCASE,
    sHatNozzle8_val TEXT COLLATE NOCASE,
    sManifoldNozzle1_val TEXT COLLATE NOCASE,
    sManifoldNozzle2_val TEXT COLLATE NOCASE,
    sManifoldNozzle3_val TEXT COLLATE NOCASE,
    sManifoldNozzle4_val TEXT COLLATE NOCASE,
    sManifoldNozzle5_val TEXT COLLATE NOCASE,
    sManifoldNozzle6_val TEXT COLLATE NOCASE,
    sManifoldNozzle7_val TEXT COLLATE NOCASE,
    sManifoldNozzle8_val TEXT COLLATE NOCASE,
    sBlowerNozzle1_val TEXT COLLATE NOCASE,
    sBlowerNozzle2_val TEXT COLLATE NOCASE,
    sBlowerNozzle3_val TEXT COLLATE NOCASE,
    sBlowerNozzle4_val TEXT COLLATE NOCASE,
    sBlowerNozzle5_val TEXT COLLATE NOCASE,
    sBlowerNozzle6_val TEXT COLLATE NOCASE,
    sHeadNozzle1_val TEXT COLLATE NOCASE,
    sHeadNozzle2_val TEXT COLLATE NOCASE,
    sHeadNozzle3_val TEXT COLLATE NOCASE,
    sHeadNozzle4_val TEXT COLLATE NOCASE,
    sHeadNozzle5_val TEXT COLLATE NOCASE,
    sHeadNozzle6_val TEXT COLLATE NOCASE,
    sHeadNozzle7_val TEXT COLLATE NOCASE,
    sHeadNozzle8_val TEXT COLLATE NOCASE
);

-- One row per car; the tune-up columns hold the car's current tune-up.
CREATE TABLE tblCars (
    lCar_id INTEGER PRIMARY KEY AUTOINCREMENT,
    sCar_nm TEXT COLLATE NOCASE,
    sCar_num TEXT COLLATE NOCASE,
    sCarFuel_typ TEXT COLLATE NOCASE,
    sCarCarb_typ TEXT COLLATE NOCASE,
    sCarNotes_tx TEXT COLLATE NOCASE,
    sEngine_desc TEXT COLLATE NOCASE,
    sValveLash_val TEXT COLLATE NOCASE,
    sExhaustValveLash_val TEXT COLLATE NOCASE,
    sTiming_val TEXT COLLATE NOCASE,
    sSparkPlugs_val TEXT COLLATE NOCASE,
    sPlugGap_val TEXT COLLATE NOCASE,
    sCamAdvance_val TEXT COLLATE NOCASE,
    sBlowerOverdrive_val TEXT COLLATE NOCASE,
    sJet1_val TEXT COLLATE NOCASE,
    sJet2_val TEXT COLLATE NOCASE,
    sJet3_val TEXT COLLATE NOCASE,
    sJet4_val TEXT COLLATE NOCASE,
    sJet5_val TEXT COLLATE NOCASE,
    sJet6_val TEXT COLLATE NOCASE,
    sJet7_val TEXT COLLATE NOCASE,
    sJet8_val TEXT COLLATE NOCASE,
    sCarburetor_val TEXT COLLATE NOCASE,
    sSquirters1_val TEXT COLLATE NOCASE,
    sSquirters2_val TEXT COLLATE NOCASE,
    sSquirters3_val TEXT COLLATE NOCASE,
    sSquirters4_val TEXT COLLATE NOCASE,
    sPowerValves1_val TEXT COLLATE NOCASE,
    sPowerValves2_val TEXT COLLATE NOCASE,
    sPowerValves3_val TEXT COLLATE NOCASE,
    sPowerValves4_val TEXT COLLATE NOCASE,
    sMainBPJet_val TEXT COLLATE NOCASE,
    sHiSpeedBPJet_val TEXT COLLATE NOCASE,
    sHiSpeedSettingBPJet_val TEXT COLLATE NOCASE,
    sOtherBPJet_val TEXT COLLATE NOCASE,
    sOtherSettingBPJet_val TEXT COLLATE NOCASE,
    sNitro_val TEXT COLLATE NOCASE,
    sTrans1_val TEXT COLLATE NOCASE,
    sTrans2_val TEXT COLLATE NOCASE,
    sTrans3_val TEXT COLLATE NOCASE,
    sTrans4_val TEXT COLLATE NOCASE,
    sTrans5_val TEXT COLLATE NOCASE,
    sConverter_val TEXT COLLATE NOCASE,
    sRingPinion_val TEXT COLLATE NOCASE,
    sSpringPressure_val TEXT COLLATE NOCASE,
    sCounterWeight_val TEXT COLLATE NOCASE,
    sFrontEndTravel_val TEXT COLLATE NOCASE,
    sWheelieBarHeight_val TEXT COLLATE NOCASE,
    sSlicks_val TEXT COLLATE NOCASE,
    sSuspensionBarLocations_val TEXT COLLATE NOCASE,
    sTirePressure_val TEXT COLLATE NOCASE,
    sLaunchRPM_val TEXT COLLATE NOCASE,
    sShiftRPM_val TEXT COLLATE NOCASE,
    sDelayBox_val TEXT COLLATE NOCASE,
    sThrottleStop1_val TEXT COLLATE NOCASE,
    sThrottleStop2_val TEXT COLLATE NOCASE,
    sThrottleStop3_val TEXT COLLATE NOCASE,
    sThrottleStop4_val TEXT COLLATE NOCASE,
    sHatNozzle1_val TEXT COLLATE NOCASE,
    sHatNozzle2_val TEXT COLLATE NOCASE,
    sHatNozzle3_val TEXT COLLATE NOCASE,
    sHatNozzle4_val TEXT COLLATE NOCASE,
    sHatNozzle5_val TEXT COLLATE NOCASE,
    sHatNozzle6_val TEXT COLLATE NOCASE,
    sHatNozzle7_val TEXT COLLATE NOCASE,
    sHatNozzle8_val TEXT COLLATE NOCASE,
    sManifoldNozzle1_val TEXT COLLATE NOCASE,
    sManifoldNozzle2_val TEXT COLLATE NOCASE,
    sManifoldNozzle3_val TEXT COLLATE NOCASE,
    sManifoldNozzle4_val TEXT COLLATE NOCASE,
    sManifoldNozzle5_val TEXT COLLATE NOCASE,
    sManifoldNozzle6_val TEXT COLLATE NOCASE,
    sManifoldNozzle7_val TEXT COLLATE NOCASE,
    sManifoldNozzle8_val TEXT COLLATE NOCASE,
    sBlowerNozzle1_val TEXT COLLATE NOCASE,
    sBlowerNozzle2_val TEXT COLLATE NOCASE,
    sBlowerNozzle3_val TEXT COLLATE NOCASE,
    sBlowerNozzle4_val TEXT COLLATE NOCASE,
    sBlowerNozzle5_val TEXT COLLATE NOCASE,
    sBlowerNozzle6_val TEXT COLLATE NOCASE,
    sHeadNozzle1_val TEXT COLLATE NOCASE,
    sHeadNozzle2_val TEXT COLLATE NOCASE,
    sHeadNozzle3_val TEXT COLLATE NOCASE,
    sHeadNozzle4_val TEXT COLLATE NOCASE,
    sHeadNozzle5_val TEXT COLLATE NOCASE,
    sHeadNozzle6_val TEXT COLLATE NOCASE,
    sHeadNozzle7_val TEXT COLLATE NOCASE,
    sHeadNozzle8_val TEXT COLLATE NOCASE
);

-- Race meetings and the tracks they are held at.
CREATE TABLE tblEvents (
    lEvent_id INTEGER PRIMARY KEY AUTOINCREMENT,
    sEvent_nm TEXT COLLATE NOCASE,
    lTrack_id INTEGER,
    dtEventStart_dt TEXT,
    dtEventEnd_dt TEXT,
    lEventClass_id INTEGER,
    cPurse_amt INTEGER,
    sEventNotes_tx TEXT COLLATE NOCASE
);

CREATE TABLE tblTracks (
    lTrack_id INTEGER PRIMARY KEY AUTOINCREMENT,
    sTrack_nm TEXT COLLATE NOCASE,
    sTrackAddress_tx TEXT COLLATE NOCASE,
    sTrackContact_nm TEXT COLLATE NOCASE,
    sTrackPhone TEXT COLLATE NOCASE,
    sTrackInternet_url TEXT COLLATE NOCASE,
    sTrackDirections_tx TEXT COLLATE NOCASE,
    sTrackNotes_tx TEXT COLLATE NOCASE
);

-- Look-up lists: the key first, the name second.
CREATE TABLE tblEventClass (
    lEventClass_id INTEGER PRIMARY KEY AUTOINCREMENT,
    sEventClass_nm TEXT COLLATE NOCASE
);

CREATE TABLE tblOpponent (
    lOpponent_id INTEGER PRIMARY KEY AUTOINCREMENT,
    sOpponent_nm TEXT COLLATE NOCASE
);

CREATE TABLE tblRunType (
    lRunType_id INTEGER PRIMARY KEY AUTOINCREMENT,
    sRunType_nm TEXT COLLATE NOCASE
);

CREATE TABLE tblExpenseCategory (
    lExpenseCategory_id INTEGER PRIMARY KEY AUTOINCREMENT,
    sExpenseCategory_nm TEXT COLLATE NOCASE
);

-- The expense ledger.
CREATE TABLE tblExpenses (
    lExpense_id INTEGER PRIMARY KEY AUTOINCREMENT,
    dtExpense_dt TEXT,
    lExpenseCategory_id INTEGER,
    cExpense_amt INTEGER,
    lCar_id INTEGER,
    lEvent_id INTEGER,
    sExpenseNotes_tx TEXT COLLATE NOCASE
);

-- The views of the run grid; each names its layout table.
CREATE TABLE tblViews (
    lView_id INTEGER PRIMARY KEY AUTOINCREMENT,
    sView_desc TEXT COLLATE NOCASE,
    sTable_nm TEXT COLLATE NOCASE,
    bReadOnlyView_fl INTEGER NOT NULL DEFAULT 0,
    bDefault_fl INTEGER NOT NULL DEFAULT 0
);

-- The column catalogue: every column a run grid can show.
CREATE TABLE tblListViewColumns (
    lLVC_id INTEGER PRIMARY KEY,
    lOrder INTEGER,
    sView_id TEXT COLLATE NOCASE,
    sFieldName TEXT COLLATE NOCASE,
    sColumnHeader TEXT COLLATE NOCASE,
    sDisplayFormat TEXT COLLATE NOCASE,
    sDataType TEXT COLLATE NOCASE,
    sAlignment TEXT COLLATE NOCASE,
    lColumnWidth INTEGER,
    bVisible_fl INTEGER NOT NULL DEFAULT 0,
    bLookup_fl INTEGER NOT NULL DEFAULT 0,
    sLookupTable_nm TEXT COLLATE NOCASE,
    sLookupField_nm TEXT COLLATE NOCASE
);

-- The layouts of the built-in views: which catalogue columns, in what order.
CREATE TABLE tbl14MileView (
    lLVC_id INTEGER PRIMARY KEY,
    lOrder INTEGER,
    sView_id TEXT COLLATE NOCASE,
    sColumnHeader TEXT COLLATE NOCASE,
    bVisible_fl INTEGER NOT NULL DEFAULT 0
);

CREATE TABLE tbl18MileView (
    lLVC_id INTEGER PRIMARY KEY,
    lOrder INTEGER,
    sView_id TEXT COLLATE NOCASE,
    sColumnHeader TEXT COLLATE NOCASE,
    bVisible_fl INTEGER NOT NULL DEFAULT 0
);

CREATE TABLE tblProView (
    lLVC_id INTEGER PRIMARY KEY,
    lOrder INTEGER,
    sView_id TEXT COLLATE NOCASE,
    sColumnHeader TEXT COLLATE NOCASE,
    bVisible_fl INTEGER NOT NULL DEFAULT 0
);

CREATE TABLE tblThrottleStopView (
    lLVC_id INTEGER PRIMARY KEY,
    lOrder INTEGER,
    sView_id TEXT COLLATE NOCASE,
    sColumnHeader TEXT COLLATE NOCASE,
    bVisible_fl INTEGER NOT NULL DEFAULT 0
);

CREATE INDEX idxRunsCarDate ON tblRuns (lCar_id, dtRun_dt, dtRun_tm);
CREATE INDEX idxRunsEvent ON tblRuns (lEvent_id);
CREATE INDEX idxRunsDateTime ON tblRuns (dtRun_dt, dtRun_tm);
CREATE INDEX idxRunsEventCar ON tblRuns (lEvent_id, lCar_id, lRun_num);
CREATE INDEX idxEventsTrack ON tblEvents (lTrack_id);
CREATE INDEX idxExpensesDate ON tblExpenses (dtExpense_dt);
CREATE INDEX idxExpensesCarDate ON tblExpenses (lCar_id, dtExpense_dt);

-- The results a run can have.
INSERT INTO tblRunType (lRunType_id, sRunType_nm) VALUES (1, 'Time Trial');
INSERT INTO tblRunType (lRunType_id, sRunType_nm) VALUES (2, 'Win');
INSERT INTO tblRunType (lRunType_id, sRunType_nm) VALUES (3, 'Loss');
INSERT INTO tblRunType (lRunType_id, sRunType_nm) VALUES (4, 'Red Light');
INSERT INTO tblRunType (lRunType_id, sRunType_nm) VALUES (5, 'Breakout');
INSERT INTO tblRunType (lRunType_id, sRunType_nm) VALUES (6, 'Bye');
INSERT INTO tblRunType (lRunType_id, sRunType_nm) VALUES (7, 'Single');
INSERT INTO tblRunType (lRunType_id, sRunType_nm) VALUES (8, 'Test And Tune');
INSERT INTO tblRunType (lRunType_id, sRunType_nm) VALUES (9, 'Aborted');
INSERT INTO tblRunType (lRunType_id, sRunType_nm) VALUES (10, 'Disqualified');

-- A starter car: the program always has at least one car, and the example
-- maintenance items of the upgrade belong to car 1.
INSERT INTO tblCars (lCar_id, sCar_nm, sCar_num, sCarFuel_typ, sCarCarb_typ) VALUES (1, 'My Car', '1', 'GAS', 'CARB');

-- The built-in views; the quarter mile opens first.
INSERT INTO tblViews (lView_id, sView_desc, sTable_nm, bReadOnlyView_fl, bDefault_fl) VALUES (1, 'Quarter Mile', 'tbl14MileView', -1, -1);
INSERT INTO tblViews (lView_id, sView_desc, sTable_nm, bReadOnlyView_fl, bDefault_fl) VALUES (2, 'Eighth Mile', 'tbl18MileView', -1, 0);
INSERT INTO tblViews (lView_id, sView_desc, sTable_nm, bReadOnlyView_fl, bDefault_fl) VALUES (3, 'Pro', 'tblProView', -1, 0);
INSERT INTO tblViews (lView_id, sView_desc, sTable_nm, bReadOnlyView_fl, bDefault_fl) VALUES (4, 'Throttle Stop', 'tblThrottleStopView', -1, 0);

-- The column catalogue. Keys 201 to 204 and 211 to 216 belong to the
-- interval times and custom fields that the upgrade adds.
INSERT INTO tblListViewColumns (lLVC_id, lOrder, sView_id, sFieldName, sColumnHeader, sDisplayFormat, sDataType, sAlignment, lColumnWidth, bVisible_fl, bLookup_fl, sLookupTable_nm, sLookupField_nm) VALUES (60, 10, 'ID_Runs', 'lRun_id', 'Run Id', NULL, 'Number', 'R', 500, 0, 0, NULL, NULL);
INSERT INTO tblListViewColumns (lLVC_id, lOrder, sView_id, sFieldName, sColumnHeader, sDisplayFormat, sDataType, sAlignment, lColumnWidth, bVisible_fl, bLookup_fl, sLookupTable_nm, sLookupField_nm) VALUES (67, 20, 'ID_Runs', 'dtRun_dt', 'Date', NULL, 'Date', 'L', 900, -1, 0, NULL, NULL);
INSERT INTO tblListViewColumns (lLVC_id, lOrder, sView_id, sFieldName, sColumnHeader, sDisplayFormat, sDataType, sAlignment, lColumnWidth, bVisible_fl, bLookup_fl, sLookupTable_nm, sLookupField_nm) VALUES (70, 30, 'ID_Runs', 'dtRun_tm', 'Time', NULL, 'Time', 'L', 900, -1, 0, NULL, NULL);
INSERT INTO tblListViewColumns (lLVC_id, lOrder, sView_id, sFieldName, sColumnHeader, sDisplayFormat, sDataType, sAlignment, lColumnWidth, bVisible_fl, bLookup_fl, sLookupTable_nm, sLookupField_nm) VALUES (71, 40, 'ID_Runs', 'lRun_num', 'Run #', NULL, 'Number', 'R', 500, -1, 0, NULL, NULL);
INSERT INTO tblListViewColumns (lLVC_id, lOrder, sView_id, sFieldName, sColumnHeader, sDisplayFormat, sDataType, sAlignment, lColumnWidth, bVisible_fl, bLookup_fl, sLookupTable_nm, sLookupField_nm) VALUES (83, 50, 'ID_Runs', 'lEvent_id', 'Event', NULL, 'Text', 'L', 1500, -1, -1, 'tblEvents', 'sEvent_nm');
INSERT INTO tblListViewColumns (lLVC_id, lOrder, sView_id, sFieldName, sColumnHeader, sDisplayFormat, sDataType, sAlignment, lColumnWidth, bVisible_fl, bLookup_fl, sLookupTable_nm, sLookupField_nm) VALUES (68, 55, 'ID_Runs', 'lCar_id', 'Car', NULL, 'Text', 'L', 1200, -1, -1, 'tblCars', 'sCar_nm');
INSERT INTO tblListViewColumns (lLVC_id, lOrder, sView_id, sFieldName, sColumnHeader, sDisplayFormat, sDataType, sAlignment, lColumnWidth, bVisible_fl, bLookup_fl, sLookupTable_nm, sLookupField_nm) VALUES (84, 60, 'ID_Runs', 'lRunType_id', 'Result', NULL, 'Text', 'L', 900, -1, -1, 'tblRunType', 'sRunType_nm');
INSERT INTO tblListViewColumns (lLVC_id, lOrder, sView_id, sFieldName, sColumnHeader, sDisplayFormat, sDataType, sAlignment, lColumnWidth, bVisible_fl, bLookup_fl, sLookupTable_nm, sLookupField_nm) VALUES (69, 70, 'ID_Runs', 'lOpponent_id', 'Opponent', NULL, 'Text', 'L', 1200, -1, -1, 'tblOpponent', 'sOpponent_nm');
INSERT INTO tblListViewColumns (lLVC_id, lOrder, sView_id, sFieldName, sColumnHeader, sDisplayFormat, sDataType, sAlignment, lColumnWidth, bVisible_fl, bLookup_fl, sLookupTable_nm, sLookupField_nm) VALUES (72, 75, 'ID_Runs', 'sLane_nm', 'Lane', NULL, 'Text', 'C', 500, -1, 0, NULL, NULL);
INSERT INTO tblListViewColumns (lLVC_id, lOrder, sView_id, sFieldName, sColumnHeader, sDisplayFormat, sDataType, sAlignment, lColumnWidth, bVisible_fl, bLookup_fl, sLookupTable_nm, sLookupField_nm) VALUES (74, 80, 'ID_Runs', 'lPoints_val', 'Points', NULL, 'Number', 'R', 600, -1, 0, NULL, NULL);
INSERT INTO tblListViewColumns (lLVC_id, lOrder, sView_id, sFieldName, sColumnHeader, sDisplayFormat, sDataType, sAlignment, lColumnWidth, bVisible_fl, bLookup_fl, sLookupTable_nm, sLookupField_nm) VALUES (76, 1200, 'ID_Runs', 'iDialIn_val', 'Dial In', '###,##0.000', 'Number', 'R', 650, -1, 0, NULL, NULL);
INSERT INTO tblListViewColumns (lLVC_id, lOrder, sView_id, sFieldName, sColumnHeader, sDisplayFormat, sDataType, sAlignment, lColumnWidth, bVisible_fl, bLookup_fl, sLookupTable_nm, sLookupField_nm) VALUES (180, 1210, 'ID_Runs', 'iReactionTime_val', 'R/T', '###,##0.000', 'Number', 'R', 550, -1, 0, NULL, NULL);
INSERT INTO tblListViewColumns (lLVC_id, lOrder, sView_id, sFieldName, sColumnHeader, sDisplayFormat, sDataType, sAlignment, lColumnWidth, bVisible_fl, bLookup_fl, sLookupTable_nm, sLookupField_nm) VALUES (186, 1215, 'ID_Runs', 'iVehicleReactionTime_val', 'Vehicle R/T', '###,##0.000', 'Number', 'R', 800, -1, 0, NULL, NULL);
INSERT INTO tblListViewColumns (lLVC_id, lOrder, sView_id, sFieldName, sColumnHeader, sDisplayFormat, sDataType, sAlignment, lColumnWidth, bVisible_fl, bLookup_fl, sLookupTable_nm, sLookupField_nm) VALUES (184, 1220, 'ID_Runs', 'i60Foot_et', '60''', '###,##0.000', 'Number', 'R', 550, -1, 0, NULL, NULL);
INSERT INTO tblListViewColumns (lLVC_id, lOrder, sView_id, sFieldName, sColumnHeader, sDisplayFormat, sDataType, sAlignment, lColumnWidth, bVisible_fl, bLookup_fl, sLookupTable_nm, sLookupField_nm) VALUES (185, 1230, 'ID_Runs', 'i330Foot_et', '330''', '###,##0.000', 'Number', 'R', 550, -1, 0, NULL, NULL);
INSERT INTO tblListViewColumns (lLVC_id, lOrder, sView_id, sFieldName, sColumnHeader, sDisplayFormat, sDataType, sAlignment, lColumnWidth, bVisible_fl, bLookup_fl, sLookupTable_nm, sLookupField_nm) VALUES (187, 1235, 'ID_Runs', 'i18Mile_et', '1/8 ET', '###,##0.000', 'Number', 'R', 600, -1, 0, NULL, NULL);
INSERT INTO tblListViewColumns (lLVC_id, lOrder, sView_id, sFieldName, sColumnHeader, sDisplayFormat, sDataType, sAlignment, lColumnWidth, bVisible_fl, bLookup_fl, sLookupTable_nm, sLookupField_nm) VALUES (77, 1237, 'ID_Runs', 'i18Mile_mph', '1/8 MPH', '###,##0.00', 'Number', 'R', 650, -1, 0, NULL, NULL);
INSERT INTO tblListViewColumns (lLVC_id, lOrder, sView_id, sFieldName, sColumnHeader, sDisplayFormat, sDataType, sAlignment, lColumnWidth, bVisible_fl, bLookup_fl, sLookupTable_nm, sLookupField_nm) VALUES (188, 1240, 'ID_Runs', 'i1000Foot_et', '1000''', '###,##0.000', 'Number', 'R', 600, -1, 0, NULL, NULL);
INSERT INTO tblListViewColumns (lLVC_id, lOrder, sView_id, sFieldName, sColumnHeader, sDisplayFormat, sDataType, sAlignment, lColumnWidth, bVisible_fl, bLookup_fl, sLookupTable_nm, sLookupField_nm) VALUES (190, 1242, 'ID_Runs', 'i14Mile_et', '1/4 ET', '###,##0.000', 'Number', 'R', 600, -1, 0, NULL, NULL);
INSERT INTO tblListViewColumns (lLVC_id, lOrder, sView_id, sFieldName, sColumnHeader, sDisplayFormat, sDataType, sAlignment, lColumnWidth, bVisible_fl, bLookup_fl, sLookupTable_nm, sLookupField_nm) VALUES (78, 1244, 'ID_Runs', 'i14Mile_mph', '1/4 MPH', '###,##0.00', 'Number', 'R', 650, -1, 0, NULL, NULL);
INSERT INTO tblListViewColumns (lLVC_id, lOrder, sView_id, sFieldName, sColumnHeader, sDisplayFormat, sDataType, sAlignment, lColumnWidth, bVisible_fl, bLookup_fl, sLookupTable_nm, sLookupField_nm) VALUES (189, 1245, 'ID_Runs', 'iMarginOfVictory_ft', 'MOV', '###,##0.000', 'Number', 'R', 550, -1, 0, NULL, NULL);
INSERT INTO tblListViewColumns (lLVC_id, lOrder, sView_id, sFieldName, sColumnHeader, sDisplayFormat, sDataType, sAlignment, lColumnWidth, bVisible_fl, bLookup_fl, sLookupTable_nm, sLookupField_nm) VALUES (181, 1250, 'ID_Runs', 'iTemp_val', 'Temp', '###,##0.00', 'Number', 'R', 550, -1, 0, NULL, NULL);
INSERT INTO tblListViewColumns (lLVC_id, lOrder, sView_id, sFieldName, sColumnHeader, sDisplayFormat, sDataType, sAlignment, lColumnWidth, bVisible_fl, bLookup_fl, sLookupTable_nm, sLookupField_nm) VALUES (195, 1252, 'ID_Runs', 'iHumidity_val', 'Humidity', '###,##0.00', 'Number', 'R', 650, -1, 0, NULL, NULL);
INSERT INTO tblListViewColumns (lLVC_id, lOrder, sView_id, sFieldName, sColumnHeader, sDisplayFormat, sDataType, sAlignment, lColumnWidth, bVisible_fl, bLookup_fl, sLookupTable_nm, sLookupField_nm) VALUES (196, 1254, 'ID_Runs', 'iBarometricPressure_val', 'Baro', '###,##0.00', 'Number', 'R', 550, -1, 0, NULL, NULL);
INSERT INTO tblListViewColumns (lLVC_id, lOrder, sView_id, sFieldName, sColumnHeader, sDisplayFormat, sDataType, sAlignment, lColumnWidth, bVisible_fl, bLookup_fl, sLookupTable_nm, sLookupField_nm) VALUES (79, 1256, 'ID_Runs', 'iPressureAltitude_val', 'Press Alt', '###,##0', 'Number', 'R', 650, -1, 0, NULL, NULL);
INSERT INTO tblListViewColumns (lLVC_id, lOrder, sView_id, sFieldName, sColumnHeader, sDisplayFormat, sDataType, sAlignment, lColumnWidth, bVisible_fl, bLookup_fl, sLookupTable_nm, sLookupField_nm) VALUES (198, 1258, 'ID_Runs', 'iCorrFactor_val', 'Corr Factor', '0.0000', 'Number', 'R', 750, -1, 0, NULL, NULL);
INSERT INTO tblListViewColumns (lLVC_id, lOrder, sView_id, sFieldName, sColumnHeader, sDisplayFormat, sDataType, sAlignment, lColumnWidth, bVisible_fl, bLookup_fl, sLookupTable_nm, sLookupField_nm) VALUES (183, 1260, 'ID_Runs', 'iDensityAlt_val', 'Density Alt', '###,##0', 'Number', 'R', 800, -1, 0, NULL, NULL);
INSERT INTO tblListViewColumns (lLVC_id, lOrder, sView_id, sFieldName, sColumnHeader, sDisplayFormat, sDataType, sAlignment, lColumnWidth, bVisible_fl, bLookup_fl, sLookupTable_nm, sLookupField_nm) VALUES (197, 1262, 'ID_Runs', 'iAirDensity_val', 'Air Density', '###,##0.00', 'Number', 'R', 800, -1, 0, NULL, NULL);
INSERT INTO tblListViewColumns (lLVC_id, lOrder, sView_id, sFieldName, sColumnHeader, sDisplayFormat, sDataType, sAlignment, lColumnWidth, bVisible_fl, bLookup_fl, sLookupTable_nm, sLookupField_nm) VALUES (191, 1264, 'ID_Runs', 'iVaporPressure_val', 'Vapor Press', '###,##0.000', 'Number', 'R', 800, -1, 0, NULL, NULL);
INSERT INTO tblListViewColumns (lLVC_id, lOrder, sView_id, sFieldName, sColumnHeader, sDisplayFormat, sDataType, sAlignment, lColumnWidth, bVisible_fl, bLookup_fl, sLookupTable_nm, sLookupField_nm) VALUES (80, 1266, 'ID_Runs', 'iDewPoint_val', 'Dew Point', '###,##0', 'Number', 'R', 700, -1, 0, NULL, NULL);
INSERT INTO tblListViewColumns (lLVC_id, lOrder, sView_id, sFieldName, sColumnHeader, sDisplayFormat, sDataType, sAlignment, lColumnWidth, bVisible_fl, bLookup_fl, sLookupTable_nm, sLookupField_nm) VALUES (182, 1268, 'ID_Runs', 'iDryBarometer_val', 'Dry Baro', '###,##0.00', 'Number', 'R', 650, -1, 0, NULL, NULL);
INSERT INTO tblListViewColumns (lLVC_id, lOrder, sView_id, sFieldName, sColumnHeader, sDisplayFormat, sDataType, sAlignment, lColumnWidth, bVisible_fl, bLookup_fl, sLookupTable_nm, sLookupField_nm) VALUES (81, 1270, 'ID_Runs', 'iWetBulbTemp_val', 'Wet Bulb', '###,##0.0', 'Number', 'R', 650, -1, 0, NULL, NULL);
INSERT INTO tblListViewColumns (lLVC_id, lOrder, sView_id, sFieldName, sColumnHeader, sDisplayFormat, sDataType, sAlignment, lColumnWidth, bVisible_fl, bLookup_fl, sLookupTable_nm, sLookupField_nm) VALUES (82, 1280, 'ID_Runs', 'iExhaustTemp_val', 'EGT', '###,##0', 'Number', 'R', 550, -1, 0, NULL, NULL);
INSERT INTO tblListViewColumns (lLVC_id, lOrder, sView_id, sFieldName, sColumnHeader, sDisplayFormat, sDataType, sAlignment, lColumnWidth, bVisible_fl, bLookup_fl, sLookupTable_nm, sLookupField_nm) VALUES (85, 1290, 'ID_Runs', 'sLogFile_nm', 'Log File', NULL, 'Text', 'L', 1200, -1, 0, NULL, NULL);
INSERT INTO tblListViewColumns (lLVC_id, lOrder, sView_id, sFieldName, sColumnHeader, sDisplayFormat, sDataType, sAlignment, lColumnWidth, bVisible_fl, bLookup_fl, sLookupTable_nm, sLookupField_nm) VALUES (73, 1350, 'ID_Runs', 'bFullRun_fl', 'Full Run', NULL, 'Boolean', 'C', 600, 0, 0, NULL, NULL);
INSERT INTO tblListViewColumns (lLVC_id, lOrder, sView_id, sFieldName, sColumnHeader, sDisplayFormat, sDataType, sAlignment, lColumnWidth, bVisible_fl, bLookup_fl, sLookupTable_nm, sLookupField_nm) VALUES (100, 1400, 'ID_Runs', 'sEngine_desc', 'Engine', NULL, 'Text', 'L', 1000, -1, 0, NULL, NULL);
INSERT INTO tblListViewColumns (lLVC_id, lOrder, sView_id, sFieldName, sColumnHeader, sDisplayFormat, sDataType, sAlignment, lColumnWidth, bVisible_fl, bLookup_fl, sLookupTable_nm, sLookupField_nm) VALUES (101, 1401, 'ID_Runs', 'sValveLash_val', 'Intake Lash', NULL, 'Text', 'L', 800, -1, 0, NULL, NULL);
INSERT INTO tblListViewColumns (lLVC_id, lOrder, sView_id, sFieldName, sColumnHeader, sDisplayFormat, sDataType, sAlignment, lColumnWidth, bVisible_fl, bLookup_fl, sLookupTable_nm, sLookupField_nm) VALUES (102, 1402, 'ID_Runs', 'sExhaustValveLash_val', 'Exhaust Lash', NULL, 'Text', 'L', 800, -1, 0, NULL, NULL);
INSERT INTO tblListViewColumns (lLVC_id, lOrder, sView_id, sFieldName, sColumnHeader, sDisplayFormat, sDataType, sAlignment, lColumnWidth, bVisible_fl, bLookup_fl, sLookupTable_nm, sLookupField_nm) VALUES (103, 1403, 'ID_Runs', 'sTiming_val', 'Timing', NULL, 'Text', 'L', 800, -1, 0, NULL, NULL);
INSERT INTO tblListViewColumns (lLVC_id, lOrder, sView_id, sFieldName, sColumnHeader, sDisplayFormat, sDataType, sAlignment, lColumnWidth, bVisible_fl, bLookup_fl, sLookupTable_nm, sLookupField_nm) VALUES (104, 1404, 'ID_Runs', 'sSparkPlugs_val', 'Spark Plugs', NULL, 'Text', 'L', 800, -1, 0, NULL, NULL);
INSERT INTO tblListViewColumns (lLVC_id, lOrder, sView_id, sFieldName, sColumnHeader, sDisplayFormat, sDataType, sAlignment, lColumnWidth, bVisible_fl, bLookup_fl, sLookupTable_nm, sLookupField_nm) VALUES (105, 1405, 'ID_Runs', 'sPlugGap_val', 'Plug Gap', NULL, 'Text', 'L', 800, -1, 0, NULL, NULL);
INSERT INTO tblListViewColumns (lLVC_id, lOrder, sView_id, sFieldName, sColumnHeader, sDisplayFormat, sDataType, sAlignment, lColumnWidth, bVisible_fl, bLookup_fl, sLookupTable_nm, sLookupField_nm) VALUES (106, 1406, 'ID_Runs', 'sCamAdvance_val', 'Cam Advance', NULL, 'Text', 'L', 800, -1, 0, NULL, NULL);
INSERT INTO tblListViewColumns (lLVC_id, lOrder, sView_id, sFieldName, sColumnHeader, sDisplayFormat, sDataType, sAlignment, lColumnWidth, bVisible_fl, bLookup_fl, sLookupTable_nm, sLookupField_nm) VALUES (107, 1407, 'ID_Runs', 'sBlowerOverdrive_val', 'Blower Overdrive', NULL, 'Text', 'L', 800, -1, 0, NULL, NULL);
INSERT INTO tblListViewColumns (lLVC_id, lOrder, sView_id, sFieldName, sColumnHeader, sDisplayFormat, sDataType, sAlignment, lColumnWidth, bVisible_fl, bLookup_fl, sLookupTable_nm, sLookupField_nm) VALUES (108, 1408, 'ID_Runs', 'sJet1_val', 'Jet 1', NULL, 'Text', 'L', 800, -1, 0, NULL, NULL);
INSERT INTO tblListViewColumns (lLVC_id, lOrder, sView_id, sFieldName, sColumnHeader, sDisplayFormat, sDataType, sAlignment, lColumnWidth, bVisible_fl, bLookup_fl, sLookupTable_nm, sLookupField_nm) VALUES (109, 1409, 'ID_Runs', 'sJet2_val', 'Jet 2', NULL, 'Text', 'L', 800, -1, 0, NULL, NULL);
INSERT INTO tblListViewColumns (lLVC_id, lOrder, sView_id, sFieldName, sColumnHeader, sDisplayFormat, sDataType, sAlignment, lColumnWidth, bVisible_fl, bLookup_fl, sLookupTable_nm, sLookupField_nm) VALUES (110, 1410, 'ID_Runs', 'sJet3_val', 'Jet 3', NULL, 'Text', 'L', 800, -1, 0, NULL, NULL);
INSERT INTO tblListViewColumns (lLVC_id, lOrder, sView_id, sFieldName, sColumnHeader, sDisplayFormat, sDataType, sAlignment, lColumnWidth, bVisible_fl, bLookup_fl, sLookupTable_nm, sLookupField_nm) VALUES (111, 1411, 'ID_Runs', 'sJet4_val', 'Jet 4', NULL, 'Text', 'L', 800, -1, 0, NULL, NULL);
INSERT INTO tblListViewColumns (lLVC_id, lOrder, sView_id, sFieldName, sColumnHeader, sDisplayFormat, sDataType, sAlignment, lColumnWidth, bVisible_fl, bLookup_fl, sLookupTable_nm, sLookupField_nm) VALUES (112, 1412, 'ID_Runs', 'sJet5_val', 'Jet 5', NULL, 'Text', 'L', 800, -1, 0, NULL, NULL);
INSERT INTO tblListViewColumns (lLVC_id, lOrder, sView_id, sFieldName, sColumnHeader, sDisplayFormat, sDataType, sAlignment, lColumnWidth, bVisible_fl, bLookup_fl, sLookupTable_nm, sLookupField_nm) VALUES (113, 1413, 'ID_Runs', 'sJet6_val', 'Jet 6', NULL, 'Text', 'L', 800, -1, 0, NULL, NULL);
INSERT INTO tblListViewColumns (lLVC_id, lOrder, sView_id, sFieldName, sColumnHeader, sDisplayFormat, sDataType, sAlignment, lColumnWidth, bVisible_fl, bLookup_fl, sLookupTable_nm, sLookupField_nm) VALUES (114, 1414, 'ID_Runs', 'sJet7_val', 'Jet 7', NULL, 'Text', 'L', 800, -1, 0, NULL, NULL);
INSERT INTO tblListViewColumns (lLVC_id, lOrder, sView_id, sFieldName, sColumnHeader, sDisplayFormat, sDataType, sAlignment, lColumnWidth, bVisible_fl, bLookup_fl, sLookupTable_nm, sLookupField_nm) VALUES (115, 1415, 'ID_Runs', 'sJet8_val', 'Jet 8', NULL, 'Text', 'L', 800, -1, 0, NULL, NULL);
INSERT INTO tblListViewColumns (lLVC_id, lOrder, sView_id, sFieldName, sColumnHeader, sDisplayFormat, sDataType, sAlignment, lColumnWidth, bVisible_fl, bLookup_fl, sLookupTable_nm, sLookupField_nm) VALUES (116, 1416, 'ID_Runs', 'sCarburetor_val', 'Carburetor', NULL, 'Text', 'L', 800, -1, 0, NULL, NULL);
INSERT INTO tblListViewColumns (lLVC_id, lOrder, sView_id, sFieldName, sColumnHeader, sDisplayFormat, sDataType, sAlignment, lColumnWidth, bVisible_fl, bLookup_fl, sLookupTable_nm, sLookupField_nm) VALUES (117, 1417, 'ID_Runs', 'sSquirters1_val', 'Squirter 1', NULL, 'Text', 'L', 800, -1, 0, NULL, NULL);
INSERT INTO tblListViewColumns (lLVC_id, lOrder, sView_id, sFieldName, sColumnHeader, sDisplayFormat, sDataType, sAlignment, lColumnWidth, bVisible_fl, bLookup_fl, sLookupTable_nm, sLookupField_nm) VALUES (118, 1418, 'ID_Runs', 'sSquirters2_val', 'Squirter 2', NULL, 'Text', 'L', 800, -1, 0, NULL, NULL);
INSERT INTO tblListViewColumns (lLVC_id, lOrder, sView_id, sFieldName, sColumnHeader, sDisplayFormat, sDataType, sAlignment, lColumnWidth, bVisible_fl, bLookup_fl, sLookupTable_nm, sLookupField_nm) VALUES (119, 1419, 'ID_Runs', 'sSquirters3_val', 'Squirter 3', NULL, 'Text', 'L', 800, -1, 0, NULL, NULL);
INSERT INTO tblListViewColumns (lLVC_id, lOrder, sView_id, sFieldName, sColumnHeader, sDisplayFormat, sDataType, sAlignment, lColumnWidth, bVisible_fl, bLookup_fl, sLookupTable_nm, sLookupField_nm) VALUES (120, 1420, 'ID_Runs', 'sSquirters4_val', 'Squirter 4', NULL, 'Text', 'L', 800, -1, 0, NULL, NULL);
INSERT INTO tblListViewColumns (lLVC_id, lOrder, sView_id, sFieldName, sColumnHeader, sDisplayFormat, sDataType, sAlignment, lColumnWidth, bVisible_fl, bLookup_fl, sLookupTable_nm, sLookupField_nm) VALUES (121, 1421, 'ID_Runs', 'sPowerValves1_val', 'Power Valve 1', NULL, 'Text', 'L', 800, -1, 0, NULL, NULL);
INSERT INTO tblListViewColumns (lLVC_id, lOrder, sView_id, sFieldName, sColumnHeader, sDisplayFormat, sDataType, sAlignment, lColumnWidth, bVisible_fl, bLookup_fl, sLookupTable_nm, sLookupField_nm) VALUES (122, 1422, 'ID_Runs', 'sPowerValves2_val', 'Power Valve 2', NULL, 'Text', 'L', 800, -1, 0, NULL, NULL);
INSERT INTO tblListViewColumns (lLVC_id, lOrder, sView_id, sFieldName, sColumnHeader, sDisplayFormat, sDataType, sAlignment, lColumnWidth, bVisible_fl, bLookup_fl, sLookupTable_nm, sLookupField_nm) VALUES (123, 1423, 'ID_Runs', 'sPowerValves3_val', 'Power Valve 3', NULL, 'Text', 'L', 800, -1, 0, NULL, NULL);
INSERT INTO tblListViewColumns (lLVC_id, lOrder, sView_id, sFieldName, sColumnHeader, sDisplayFormat, sDataType, sAlignment, lColumnWidth, bVisible_fl, bLookup_fl, sLookupTable_nm, sLookupField_nm) VALUES (124, 1424, 'ID_Runs', 'sPowerValves4_val', 'Power Valve 4', NULL, 'Text', 'L', 800, -1, 0, NULL, NULL);
INSERT INTO tblListViewColumns (lLVC_id, lOrder, sView_id, sFieldName, sColumnHeader, sDisplayFormat, sDataType, sAlignment, lColumnWidth, bVisible_fl, bLookup_fl, sLookupTable_nm, sLookupField_nm) VALUES (125, 1425, 'ID_Runs', 'sMainBPJet_val', 'Main Bypass Jet', NULL, 'Text', 'L', 800, -1, 0, NULL, NULL);
INSERT INTO tblListViewColumns (lLVC_id, lOrder, sView_id, sFieldName, sColumnHeader, sDisplayFormat, sDataType, sAlignment, lColumnWidth, bVisible_fl, bLookup_fl, sLookupTable_nm, sLookupField_nm) VALUES (126, 1426, 'ID_Runs', 'sHiSpeedBPJet_val', 'Hi-Speed Bypass Jet', NULL, 'Text', 'L', 800, -1, 0, NULL, NULL);
INSERT INTO tblListViewColumns (lLVC_id, lOrder, sView_id, sFieldName, sColumnHeader, sDisplayFormat, sDataType, sAlignment, lColumnWidth, bVisible_fl, bLookup_fl, sLookupTable_nm, sLookupField_nm) VALUES (127, 1427, 'ID_Runs', 'sHiSpeedSettingBPJet_val', 'Hi-Speed Setting', NULL, 'Text', 'L', 800, -1, 0, NULL, NULL);
INSERT INTO tblListViewColumns (lLVC_id, lOrder, sView_id, sFieldName, sColumnHeader, sDisplayFormat, sDataType, sAlignment, lColumnWidth, bVisible_fl, bLookup_fl, sLookupTable_nm, sLookupField_nm) VALUES (128, 1428, 'ID_Runs', 'sOtherBPJet_val', 'Other Bypass Jet', NULL, 'Text', 'L', 800, -1, 0, NULL, NULL);
INSERT INTO tblListViewColumns (lLVC_id, lOrder, sView_id, sFieldName, sColumnHeader, sDisplayFormat, sDataType, sAlignment, lColumnWidth, bVisible_fl, bLookup_fl, sLookupTable_nm, sLookupField_nm) VALUES (129, 1429, 'ID_Runs', 'sOtherSettingBPJet_val', 'Other Setting', NULL, 'Text', 'L', 800, -1, 0, NULL, NULL);
INSERT INTO tblListViewColumns (lLVC_id, lOrder, sView_id, sFieldName, sColumnHeader, sDisplayFormat, sDataType, sAlignment, lColumnWidth, bVisible_fl, bLookup_fl, sLookupTable_nm, sLookupField_nm) VALUES (130, 1430, 'ID_Runs', 'sNitro_val', 'Nitro %', NULL, 'Text', 'L', 800, -1, 0, NULL, NULL);
INSERT INTO tblListViewColumns (lLVC_id, lOrder, sView_id, sFieldName, sColumnHeader, sDisplayFormat, sDataType, sAlignment, lColumnWidth, bVisible_fl, bLookup_fl, sLookupTable_nm, sLookupField_nm) VALUES (131, 1431, 'ID_Runs', 'sTrans1_val', 'Trans 1', NULL, 'Text', 'L', 800, -1, 0, NULL, NULL);
INSERT INTO tblListViewColumns (lLVC_id, lOrder, sView_id, sFieldName, sColumnHeader, sDisplayFormat, sDataType, sAlignment, lColumnWidth, bVisible_fl, bLookup_fl, sLookupTable_nm, sLookupField_nm) VALUES (132, 1432, 'ID_Runs', 'sTrans2_val', 'Trans 2', NULL, 'Text', 'L', 800, -1, 0, NULL, NULL);
INSERT INTO tblListViewColumns (lLVC_id, lOrder, sView_id, sFieldName, sColumnHeader, sDisplayFormat, sDataType, sAlignment, lColumnWidth, bVisible_fl, bLookup_fl, sLookupTable_nm, sLookupField_nm) VALUES (133, 1433, 'ID_Runs', 'sTrans3_val', 'Trans 3', NULL, 'Text', 'L', 800, -1, 0, NULL, NULL);
INSERT INTO tblListViewColumns (lLVC_id, lOrder, sView_id, sFieldName, sColumnHeader, sDisplayFormat, sDataType, sAlignment, lColumnWidth, bVisible_fl, bLookup_fl, sLookupTable_nm, sLookupField_nm) VALUES (134, 1434, 'ID_Runs', 'sTrans4_val', 'Trans 4', NULL, 'Text', 'L', 800, -1, 0, NULL, NULL);
INSERT INTO tblListViewColumns (lLVC_id, lOrder, sView_id, sFieldName, sColumnHeader, sDisplayFormat, sDataType, sAlignment, lColumnWidth, bVisible_fl, bLookup_fl, sLookupTable_nm, sLookupField_nm) VALUES (135, 1435, 'ID_Runs', 'sTrans5_val', 'Trans 5', NULL, 'Text', 'L', 800, -1, 0, NULL, NULL);
INSERT INTO tblListViewColumns (lLVC_id, lOrder, sView_id, sFieldName, sColumnHeader, sDisplayFormat, sDataType, sAlignment, lColumnWidth, bVisible_fl, bLookup_fl, sLookupTable_nm, sLookupField_nm) VALUES (136, 1436, 'ID_Runs', 'sConverter_val', 'Converter', NULL, 'Text', 'L', 800, -1, 0, NULL, NULL);
INSERT INTO tblListViewColumns (lLVC_id, lOrder, sView_id, sFieldName, sColumnHeader, sDisplayFormat, sDataType, sAlignment, lColumnWidth, bVisible_fl, bLookup_fl, sLookupTable_nm, sLookupField_nm) VALUES (137, 1437, 'ID_Runs', 'sRingPinion_val', 'Ring & Pinion', NULL, 'Text', 'L', 800, -1, 0, NULL, NULL);
INSERT INTO tblListViewColumns (lLVC_id, lOrder, sView_id, sFieldName, sColumnHeader, sDisplayFormat, sDataType, sAlignment, lColumnWidth, bVisible_fl, bLookup_fl, sLookupTable_nm, sLookupField_nm) VALUES (138, 1438, 'ID_Runs', 'sSpringPressure_val', 'Spring Pressure', NULL, 'Text', 'L', 800, -1, 0, NULL, NULL);
INSERT INTO tblListViewColumns (lLVC_id, lOrder, sView_id, sFieldName, sColumnHeader, sDisplayFormat, sDataType, sAlignment, lColumnWidth, bVisible_fl, bLookup_fl, sLookupTable_nm, sLookupField_nm) VALUES (139, 1439, 'ID_Runs', 'sCounterWeight_val', 'Counterweight', NULL, 'Text', 'L', 800, -1, 0, NULL, NULL);
INSERT INTO tblListViewColumns (lLVC_id, lOrder, sView_id, sFieldName, sColumnHeader, sDisplayFormat, sDataType, sAlignment, lColumnWidth, bVisible_fl, bLookup_fl, sLookupTable_nm, sLookupField_nm) VALUES (140, 1440, 'ID_Runs', 'sFrontEndTravel_val', 'Front End Travel', NULL, 'Text', 'L', 800, -1, 0, NULL, NULL);
INSERT INTO tblListViewColumns (lLVC_id, lOrder, sView_id, sFieldName, sColumnHeader, sDisplayFormat, sDataType, sAlignment, lColumnWidth, bVisible_fl, bLookup_fl, sLookupTable_nm, sLookupField_nm) VALUES (141, 1441, 'ID_Runs', 'sWheelieBarHeight_val', 'Wheelie Bar', NULL, 'Text', 'L', 800, -1, 0, NULL, NULL);
INSERT INTO tblListViewColumns (lLVC_id, lOrder, sView_id, sFieldName, sColumnHeader, sDisplayFormat, sDataType, sAlignment, lColumnWidth, bVisible_fl, bLookup_fl, sLookupTable_nm, sLookupField_nm) VALUES (142, 1442, 'ID_Runs', 'sSlicks_val', 'Slicks', NULL, 'Text', 'L', 800, -1, 0, NULL, NULL);
INSERT INTO tblListViewColumns (lLVC_id, lOrder, sView_id, sFieldName, sColumnHeader, sDisplayFormat, sDataType, sAlignment, lColumnWidth, bVisible_fl, bLookup_fl, sLookupTable_nm, sLookupField_nm) VALUES (143, 1443, 'ID_Runs', 'sSuspensionBarLocations_val', 'Bar Location', NULL, 'Text', 'L', 800, -1, 0, NULL, NULL);
INSERT INTO tblListViewColumns (lLVC_id, lOrder, sView_id, sFieldName, sColumnHeader, sDisplayFormat, sDataType, sAlignment, lColumnWidth, bVisible_fl, bLookup_fl, sLookupTable_nm, sLookupField_nm) VALUES (144, 1444, 'ID_Runs', 'sTirePressure_val', 'Tire Pressure', NULL, 'Text', 'L', 800, -1, 0, NULL, NULL);
INSERT INTO tblListViewColumns (lLVC_id, lOrder, sView_id, sFieldName, sColumnHeader, sDisplayFormat, sDataType, sAlignment, lColumnWidth, bVisible_fl, bLookup_fl, sLookupTable_nm, sLookupField_nm) VALUES (145, 1445, 'ID_Runs', 'sLaunchRPM_val', 'Launch RPM', NULL, 'Text', 'L', 800, -1, 0, NULL, NULL);
INSERT INTO tblListViewColumns (lLVC_id, lOrder, sView_id, sFieldName, sColumnHeader, sDisplayFormat, sDataType, sAlignment, lColumnWidth, bVisible_fl, bLookup_fl, sLookupTable_nm, sLookupField_nm) VALUES (146, 1446, 'ID_Runs', 'sShiftRPM_val', 'Shift RPM', NULL, 'Text', 'L', 800, -1, 0, NULL, NULL);
INSERT INTO tblListViewColumns (lLVC_id, lOrder, sView_id, sFieldName, sColumnHeader, sDisplayFormat, sDataType, sAlignment, lColumnWidth, bVisible_fl, bLookup_fl, sLookupTable_nm, sLookupField_nm) VALUES (147, 1447, 'ID_Runs', 'sDelayBox_val', 'Delay Box', NULL, 'Text', 'L', 800, -1, 0, NULL, NULL);
INSERT INTO tblListViewColumns (lLVC_id, lOrder, sView_id, sFieldName, sColumnHeader, sDisplayFormat, sDataType, sAlignment, lColumnWidth, bVisible_fl, bLookup_fl, sLookupTable_nm, sLookupField_nm) VALUES (148, 1448, 'ID_Runs', 'sThrottleStop1_val', 'Throttle Stop 1', NULL, 'Text', 'L', 800, -1, 0, NULL, NULL);
INSERT INTO tblListViewColumns (lLVC_id, lOrder, sView_id, sFieldName, sColumnHeader, sDisplayFormat, sDataType, sAlignment, lColumnWidth, bVisible_fl, bLookup_fl, sLookupTable_nm, sLookupField_nm) VALUES (149, 1449, 'ID_Runs', 'sThrottleStop2_val', 'Throttle Stop 2', NULL, 'Text', 'L', 800, -1, 0, NULL, NULL);
INSERT INTO tblListViewColumns (lLVC_id, lOrder, sView_id, sFieldName, sColumnHeader, sDisplayFormat, sDataType, sAlignment, lColumnWidth, bVisible_fl, bLookup_fl, sLookupTable_nm, sLookupField_nm) VALUES (150, 1450, 'ID_Runs', 'sThrottleStop3_val', 'Throttle Stop 3', NULL, 'Text', 'L', 800, -1, 0, NULL, NULL);
INSERT INTO tblListViewColumns (lLVC_id, lOrder, sView_id, sFieldName, sColumnHeader, sDisplayFormat, sDataType, sAlignment, lColumnWidth, bVisible_fl, bLookup_fl, sLookupTable_nm, sLookupField_nm) VALUES (151, 1451, 'ID_Runs', 'sThrottleStop4_val', 'Throttle Stop 4', NULL, 'Text', 'L', 800, -1, 0, NULL, NULL);
INSERT INTO tblListViewColumns (lLVC_id, lOrder, sView_id, sFieldName, sColumnHeader, sDisplayFormat, sDataType, sAlignment, lColumnWidth, bVisible_fl, bLookup_fl, sLookupTable_nm, sLookupField_nm) VALUES (220, 1500, 'ID_Runs', 'sHatNozzle1_val', 'Hat Nozzle 1', NULL, 'Text', 'L', 700, -1, 0, NULL, NULL);
INSERT INTO tblListViewColumns (lLVC_id, lOrder, sView_id, sFieldName, sColumnHeader, sDisplayFormat, sDataType, sAlignment, lColumnWidth, bVisible_fl, bLookup_fl, sLookupTable_nm, sLookupField_nm) VALUES (221, 1501, 'ID_Runs', 'sHatNozzle2_val', 'Hat Nozzle 2', NULL, 'Text', 'L', 700, -1, 0, NULL, NULL);
INSERT INTO tblListViewColumns (lLVC_id, lOrder, sView_id, sFieldName, sColumnHeader, sDisplayFormat, sDataType, sAlignment, lColumnWidth, bVisible_fl, bLookup_fl, sLookupTable_nm, sLookupField_nm) VALUES (222, 1502, 'ID_Runs', 'sHatNozzle3_val', 'Hat Nozzle 3', NULL, 'Text', 'L', 700, -1, 0, NULL, NULL);
INSERT INTO tblListViewColumns (lLVC_id, lOrder, sView_id, sFieldName, sColumnHeader, sDisplayFormat, sDataType, sAlignment, lColumnWidth, bVisible_fl, bLookup_fl, sLookupTable_nm, sLookupField_nm) VALUES (223, 1503, 'ID_Runs', 'sHatNozzle4_val', 'Hat Nozzle 4', NULL, 'Text', 'L', 700, -1, 0, NULL, NULL);
INSERT INTO tblListViewColumns (lLVC_id, lOrder, sView_id, sFieldName, sColumnHeader, sDisplayFormat, sDataType, sAlignment, lColumnWidth, bVisible_fl, bLookup_fl, sLookupTable_nm, sLookupField_nm) VALUES (224, 1504, 'ID_Runs', 'sHatNozzle5_val', 'Hat Nozzle 5', NULL, 'Text', 'L', 700, -1, 0, NULL, NULL);
INSERT INTO tblListViewColumns (lLVC_id, lOrder, sView_id, sFieldName, sColumnHeader, sDisplayFormat, sDataType, sAlignment, lColumnWidth, bVisible_fl, bLookup_fl, sLookupTable_nm, sLookupField_nm) VALUES (225, 1505, 'ID_Runs', 'sHatNozzle6_val', 'Hat Nozzle 6', NULL, 'Text', 'L', 700, -1, 0, NULL, NULL);
INSERT INTO tblListViewColumns (lLVC_id, lOrder, sView_id, sFieldName, sColumnHeader, sDisplayFormat, sDataType, sAlignment, lColumnWidth, bVisible_fl, bLookup_fl, sLookupTable_nm, sLookupField_nm) VALUES (226, 1506, 'ID_Runs', 'sHatNozzle7_val', 'Hat Nozzle 7', NULL, 'Text', 'L', 700, -1, 0, NULL, NULL);
INSERT INTO tblListViewColumns (lLVC_id, lOrder, sView_id, sFieldName, sColumnHeader, sDisplayFormat, sDataType, sAlignment, lColumnWidth, bVisible_fl, bLookup_fl, sLookupTable_nm, sLookupField_nm) VALUES (227, 1507, 'ID_Runs', 'sHatNozzle8_val', 'Hat Nozzle 8', NULL, 'Text', 'L', 700, -1, 0, NULL, NULL);
INSERT INTO tblListViewColumns (lLVC_id, lOrder, sView_id, sFieldName, sColumnHeader, sDisplayFormat, sDataType, sAlignment, lColumnWidth, bVisible_fl, bLookup_fl, sLookupTable_nm, sLookupField_nm) VALUES (228, 1508, 'ID_Runs', 'sManifoldNozzle1_val', 'Manifold Nozzle 1', NULL, 'Text', 'L', 700, -1, 0, NULL, NULL);
INSERT INTO tblListViewColumns (lLVC_id, lOrder, sView_id, sFieldName, sColumnHeader, sDisplayFormat, sDataType, sAlignment, lColumnWidth, bVisible_fl, bLookup_fl, sLookupTable_nm, sLookupField_nm) VALUES (229, 1509, 'ID_Runs', 'sManifoldNozzle2_val', 'Manifold Nozzle 2', NULL, 'Text', 'L', 700, -1, 0, NULL, NULL);
INSERT INTO tblListViewColumns (lLVC_id, lOrder, sView_id, sFieldName, sColumnHeader, sDisplayFormat, sDataType, sAlignment, lColumnWidth, bVisible_fl, bLookup_fl, sLookupTable_nm, sLookupField_nm) VALUES (230, 1510, 'ID_Runs', 'sManifoldNozzle3_val', 'Manifold Nozzle 3', NULL, 'Text', 'L', 700, -1, 0, NULL, NULL);
INSERT INTO tblListViewColumns (lLVC_id, lOrder, sView_id, sFieldName, sColumnHeader, sDisplayFormat, sDataType, sAlignment, lColumnWidth, bVisible_fl, bLookup_fl, sLookupTable_nm, sLookupField_nm) VALUES (231, 1511, 'ID_Runs', 'sManifoldNozzle4_val', 'Manifold Nozzle 4', NULL, 'Text', 'L', 700, -1, 0, NULL, NULL);
INSERT INTO tblListViewColumns (lLVC_id, lOrder, sView_id, sFieldName, sColumnHeader, sDisplayFormat, sDataType, sAlignment, lColumnWidth, bVisible_fl, bLookup_fl, sLookupTable_nm, sLookupField_nm) VALUES (232, 1512, 'ID_Runs', 'sManifoldNozzle5_val', 'Manifold Nozzle 5', NULL, 'Text', 'L', 700, -1, 0, NULL, NULL);
INSERT INTO tblListViewColumns (lLVC_id, lOrder, sView_id, sFieldName, sColumnHeader, sDisplayFormat, sDataType, sAlignment, lColumnWidth, bVisible_fl, bLookup_fl, sLookupTable_nm, sLookupField_nm) VALUES (233, 1513, 'ID_Runs', 'sManifoldNozzle6_val', 'Manifold Nozzle 6', NULL, 'Text', 'L', 700, -1, 0, NULL, NULL);
INSERT INTO tblListViewColumns (lLVC_id, lOrder, sView_id, sFieldName, sColumnHeader, sDisplayFormat, sDataType, sAlignment, lColumnWidth, bVisible_fl, bLookup_fl, sLookupTable_nm, sLookupField_nm) VALUES (234, 1514, 'ID_Runs', 'sManifoldNozzle7_val', 'Manifold Nozzle 7', NULL, 'Text', 'L', 700, -1, 0, NULL, NULL);
INSERT INTO tblListViewColumns (lLVC_id, lOrder, sView_id, sFieldName, sColumnHeader, sDisplayFormat, sDataType, sAlignment, lColumnWidth, bVisible_fl, bLookup_fl, sLookupTable_nm, sLookupField_nm) VALUES (235, 1515, 'ID_Runs', 'sManifoldNozzle8_val', 'Manifold Nozzle 8', NULL, 'Text', 'L', 700, -1, 0, NULL, NULL);
INSERT INTO tblListViewColumns (lLVC_id, lOrder, sView_id, sFieldName, sColumnHeader, sDisplayFormat, sDataType, sAlignment, lColumnWidth, bVisible_fl, bLookup_fl, sLookupTable_nm, sLookupField_nm) VALUES (236, 1516, 'ID_Runs', 'sBlowerNozzle1_val', 'Blower Nozzle 1', NULL, 'Text', 'L', 700, -1, 0, NULL, NULL);
INSERT INTO tblListViewColumns (lLVC_id, lOrder, sView_id, sFieldName, sColumnHeader, sDisplayFormat, sDataType, sAlignment, lColumnWidth, bVisible_fl, bLookup_fl, sLookupTable_nm, sLookupField_nm) VALUES (237, 1517, 'ID_Runs', 'sBlowerNozzle2_val', 'Blower Nozzle 2', NULL, 'Text', 'L', 700, -1, 0, NULL, NULL);
INSERT INTO tblListViewColumns (lLVC_id, lOrder, sView_id, sFieldName, sColumnHeader, sDisplayFormat, sDataType, sAlignment, lColumnWidth, bVisible_fl, bLookup_fl, sLookupTable_nm, sLookupField_nm) VALUES (238, 1518, 'ID_Runs', 'sBlowerNozzle3_val', 'Blower Nozzle 3', NULL, 'Text', 'L', 700, -1, 0, NULL, NULL);
INSERT INTO tblListViewColumns (lLVC_id, lOrder, sView_id, sFieldName, sColumnHeader, sDisplayFormat, sDataType, sAlignment, lColumnWidth, bVisible_fl, bLookup_fl, sLookupTable_nm, sLookupField_nm) VALUES (239, 1519, 'ID_Runs', 'sBlowerNozzle4_val', 'Blower Nozzle 4', NULL, 'Text', 'L', 700, -1, 0, NULL, NULL);
INSERT INTO tblListViewColumns (lLVC_id, lOrder, sView_id, sFieldName, sColumnHeader, sDisplayFormat, sDataType, sAlignment, lColumnWidth, bVisible_fl, bLookup_fl, sLookupTable_nm, sLookupField_nm) VALUES (240, 1520, 'ID_Runs', 'sBlowerNozzle5_val', 'Blower Nozzle 5', NULL, 'Text', 'L', 700, -1, 0, NULL, NULL);
INSERT INTO tblListViewColumns (lLVC_id, lOrder, sView_id, sFieldName, sColumnHeader, sDisplayFormat, sDataType, sAlignment, lColumnWidth, bVisible_fl, bLookup_fl, sLookupTable_nm, sLookupField_nm) VALUES (241, 1521, 'ID_Runs', 'sBlowerNozzle6_val', 'Blower Nozzle 6', NULL, 'Text', 'L', 700, -1, 0, NULL, NULL);
INSERT INTO tblListViewColumns (lLVC_id, lOrder, sView_id, sFieldName, sColumnHeader, sDisplayFormat, sDataType, sAlignment, lColumnWidth, bVisible_fl, bLookup_fl, sLookupTable_nm, sLookupField_nm) VALUES (242, 1522, 'ID_Runs', 'sBlowerNozzle7_val', 'Blower Nozzle 7', NULL, 'Text', 'L', 700, -1, 0, NULL, NULL);
INSERT INTO tblListViewColumns (lLVC_id, lOrder, sView_id, sFieldName, sColumnHeader, sDisplayFormat, sDataType, sAlignment, lColumnWidth, bVisible_fl, bLookup_fl, sLookupTable_nm, sLookupField_nm) VALUES (243, 1523, 'ID_Runs', 'sBlowerNozzle8_val', 'Blower Nozzle 8', NULL, 'Text', 'L', 700, -1, 0, NULL, NULL);
INSERT INTO tblListViewColumns (lLVC_id, lOrder, sView_id, sFieldName, sColumnHeader, sDisplayFormat, sDataType, sAlignment, lColumnWidth, bVisible_fl, bLookup_fl, sLookupTable_nm, sLookupField_nm) VALUES (244, 1524, 'ID_Runs', 'sHeadNozzle1_val', 'Head Nozzle 1', NULL, 'Text', 'L', 700, -1, 0, NULL, NULL);
INSERT INTO tblListViewColumns (lLVC_id, lOrder, sView_id, sFieldName, sColumnHeader, sDisplayFormat, sDataType, sAlignment, lColumnWidth, bVisible_fl, bLookup_fl, sLookupTable_nm, sLookupField_nm) VALUES (245, 1525, 'ID_Runs', 'sHeadNozzle2_val', 'Head Nozzle 2', NULL, 'Text', 'L', 700, -1, 0, NULL, NULL);
INSERT INTO tblListViewColumns (lLVC_id, lOrder, sView_id, sFieldName, sColumnHeader, sDisplayFormat, sDataType, sAlignment, lColumnWidth, bVisible_fl, bLookup_fl, sLookupTable_nm, sLookupField_nm) VALUES (246, 1526, 'ID_Runs', 'sHeadNozzle3_val', 'Head Nozzle 3', NULL, 'Text', 'L', 700, -1, 0, NULL, NULL);
INSERT INTO tblListViewColumns (lLVC_id, lOrder, sView_id, sFieldName, sColumnHeader, sDisplayFormat, sDataType, sAlignment, lColumnWidth, bVisible_fl, bLookup_fl, sLookupTable_nm, sLookupField_nm) VALUES (247, 1527, 'ID_Runs', 'sHeadNozzle4_val', 'Head Nozzle 4', NULL, 'Text', 'L', 700, -1, 0, NULL, NULL);
INSERT INTO tblListViewColumns (lLVC_id, lOrder, sView_id, sFieldName, sColumnHeader, sDisplayFormat, sDataType, sAlignment, lColumnWidth, bVisible_fl, bLookup_fl, sLookupTable_nm, sLookupField_nm) VALUES (248, 1528, 'ID_Runs', 'sHeadNozzle5_val', 'Head Nozzle 5', NULL, 'Text', 'L', 700, -1, 0, NULL, NULL);
INSERT INTO tblListViewColumns (lLVC_id, lOrder, sView_id, sFieldName, sColumnHeader, sDisplayFormat, sDataType, sAlignment, lColumnWidth, bVisible_fl, bLookup_fl, sLookupTable_nm, sLookupField_nm) VALUES (249, 1529, 'ID_Runs', 'sHeadNozzle6_val', 'Head Nozzle 6', NULL, 'Text', 'L', 700, -1, 0, NULL, NULL);
INSERT INTO tblListViewColumns (lLVC_id, lOrder, sView_id, sFieldName, sColumnHeader, sDisplayFormat, sDataType, sAlignment, lColumnWidth, bVisible_fl, bLookup_fl, sLookupTable_nm, sLookupField_nm) VALUES (250, 1530, 'ID_Runs', 'sHeadNozzle7_val', 'Head Nozzle 7', NULL, 'Text', 'L', 700, -1, 0, NULL, NULL);
INSERT INTO tblListViewColumns (lLVC_id, lOrder, sView_id, sFieldName, sColumnHeader, sDisplayFormat, sDataType, sAlignment, lColumnWidth, bVisible_fl, bLookup_fl, sLookupTable_nm, sLookupField_nm) VALUES (251, 1531, 'ID_Runs', 'sHeadNozzle8_val', 'Head Nozzle 8', NULL, 'Text', 'L', 700, -1, 0, NULL, NULL);
INSERT INTO tblListViewColumns (lLVC_id, lOrder, sView_id, sFieldName, sColumnHeader, sDisplayFormat, sDataType, sAlignment, lColumnWidth, bVisible_fl, bLookup_fl, sLookupTable_nm, sLookupField_nm) VALUES (260, 1600, 'ID_Runs', 'sBaseADR', 'Base ADR', NULL, 'Text', 'L', 800, -1, 0, NULL, NULL);
INSERT INTO tblListViewColumns (lLVC_id, lOrder, sView_id, sFieldName, sColumnHeader, sDisplayFormat, sDataType, sAlignment, lColumnWidth, bVisible_fl, bLookup_fl, sLookupTable_nm, sLookupField_nm) VALUES (261, 1601, 'ID_Runs', 'sBaseJet', 'Base Jet', NULL, 'Text', 'L', 800, -1, 0, NULL, NULL);
INSERT INTO tblListViewColumns (lLVC_id, lOrder, sView_id, sFieldName, sColumnHeader, sDisplayFormat, sDataType, sAlignment, lColumnWidth, bVisible_fl, bLookup_fl, sLookupTable_nm, sLookupField_nm) VALUES (262, 1602, 'ID_Runs', 'sBaseJetDiameter', 'Base Jet Diameter', NULL, 'Text', 'L', 800, -1, 0, NULL, NULL);
INSERT INTO tblListViewColumns (lLVC_id, lOrder, sView_id, sFieldName, sColumnHeader, sDisplayFormat, sDataType, sAlignment, lColumnWidth, bVisible_fl, bLookup_fl, sLookupTable_nm, sLookupField_nm) VALUES (263, 1603, 'ID_Runs', 'sBaseBypassPill', 'Base Bypass Pill', NULL, 'Text', 'L', 800, -1, 0, NULL, NULL);
INSERT INTO tblListViewColumns (lLVC_id, lOrder, sView_id, sFieldName, sColumnHeader, sDisplayFormat, sDataType, sAlignment, lColumnWidth, bVisible_fl, bLookup_fl, sLookupTable_nm, sLookupField_nm) VALUES (264, 1604, 'ID_Runs', 'sBaseBoost', 'Base Boost', NULL, 'Text', 'L', 800, -1, 0, NULL, NULL);
INSERT INTO tblListViewColumns (lLVC_id, lOrder, sView_id, sFieldName, sColumnHeader, sDisplayFormat, sDataType, sAlignment, lColumnWidth, bVisible_fl, bLookup_fl, sLookupTable_nm, sLookupField_nm) VALUES (265, 1605, 'ID_Runs', 'sNozzleArea', 'Nozzle Area', NULL, 'Text', 'L', 800, -1, 0, NULL, NULL);
INSERT INTO tblListViewColumns (lLVC_id, lOrder, sView_id, sFieldName, sColumnHeader, sDisplayFormat, sDataType, sAlignment, lColumnWidth, bVisible_fl, bLookup_fl, sLookupTable_nm, sLookupField_nm) VALUES (86, 1700, 'ID_Runs', 'sRunNotes_tx', 'Notes', NULL, 'Text', 'L', 1500, -1, 0, NULL, NULL);

-- Quarter mile: the time slip of a bracket racer, then the air.
INSERT INTO tbl14MileView (lLVC_id, lOrder, sView_id, sColumnHeader, bVisible_fl) VALUES (67, 10, 'ID_Runs', 'Date', -1);
INSERT INTO tbl14MileView (lLVC_id, lOrder, sView_id, sColumnHeader, bVisible_fl) VALUES (70, 20, 'ID_Runs', 'Time', -1);
INSERT INTO tbl14MileView (lLVC_id, lOrder, sView_id, sColumnHeader, bVisible_fl) VALUES (71, 30, 'ID_Runs', 'Run #', -1);
INSERT INTO tbl14MileView (lLVC_id, lOrder, sView_id, sColumnHeader, bVisible_fl) VALUES (83, 40, 'ID_Runs', 'Event', -1);
INSERT INTO tbl14MileView (lLVC_id, lOrder, sView_id, sColumnHeader, bVisible_fl) VALUES (84, 50, 'ID_Runs', 'Result', -1);
INSERT INTO tbl14MileView (lLVC_id, lOrder, sView_id, sColumnHeader, bVisible_fl) VALUES (72, 60, 'ID_Runs', 'Lane', -1);
INSERT INTO tbl14MileView (lLVC_id, lOrder, sView_id, sColumnHeader, bVisible_fl) VALUES (76, 100, 'ID_Runs', 'Dial In', -1);
INSERT INTO tbl14MileView (lLVC_id, lOrder, sView_id, sColumnHeader, bVisible_fl) VALUES (180, 105, 'ID_Runs', 'R/T', -1);
INSERT INTO tbl14MileView (lLVC_id, lOrder, sView_id, sColumnHeader, bVisible_fl) VALUES (184, 110, 'ID_Runs', '60''', -1);
INSERT INTO tbl14MileView (lLVC_id, lOrder, sView_id, sColumnHeader, bVisible_fl) VALUES (185, 115, 'ID_Runs', '330''', -1);
INSERT INTO tbl14MileView (lLVC_id, lOrder, sView_id, sColumnHeader, bVisible_fl) VALUES (187, 120, 'ID_Runs', '1/8 ET', -1);
INSERT INTO tbl14MileView (lLVC_id, lOrder, sView_id, sColumnHeader, bVisible_fl) VALUES (77, 125, 'ID_Runs', '1/8 MPH', -1);
INSERT INTO tbl14MileView (lLVC_id, lOrder, sView_id, sColumnHeader, bVisible_fl) VALUES (188, 130, 'ID_Runs', '1000''', -1);
INSERT INTO tbl14MileView (lLVC_id, lOrder, sView_id, sColumnHeader, bVisible_fl) VALUES (190, 140, 'ID_Runs', '1/4 ET', -1);
INSERT INTO tbl14MileView (lLVC_id, lOrder, sView_id, sColumnHeader, bVisible_fl) VALUES (78, 145, 'ID_Runs', '1/4 MPH', -1);
INSERT INTO tbl14MileView (lLVC_id, lOrder, sView_id, sColumnHeader, bVisible_fl) VALUES (189, 150, 'ID_Runs', 'MOV', -1);
INSERT INTO tbl14MileView (lLVC_id, lOrder, sView_id, sColumnHeader, bVisible_fl) VALUES (181, 200, 'ID_Runs', 'Temp', -1);
INSERT INTO tbl14MileView (lLVC_id, lOrder, sView_id, sColumnHeader, bVisible_fl) VALUES (195, 210, 'ID_Runs', 'Humidity', -1);
INSERT INTO tbl14MileView (lLVC_id, lOrder, sView_id, sColumnHeader, bVisible_fl) VALUES (196, 220, 'ID_Runs', 'Baro', -1);
INSERT INTO tbl14MileView (lLVC_id, lOrder, sView_id, sColumnHeader, bVisible_fl) VALUES (183, 230, 'ID_Runs', 'Density Alt', -1);
INSERT INTO tbl14MileView (lLVC_id, lOrder, sView_id, sColumnHeader, bVisible_fl) VALUES (198, 240, 'ID_Runs', 'Corr Factor', -1);

-- Eighth mile: the same, ending at the eighth.
INSERT INTO tbl18MileView (lLVC_id, lOrder, sView_id, sColumnHeader, bVisible_fl) VALUES (67, 10, 'ID_Runs', 'Date', -1);
INSERT INTO tbl18MileView (lLVC_id, lOrder, sView_id, sColumnHeader, bVisible_fl) VALUES (70, 20, 'ID_Runs', 'Time', -1);
INSERT INTO tbl18MileView (lLVC_id, lOrder, sView_id, sColumnHeader, bVisible_fl) VALUES (71, 30, 'ID_Runs', 'Run #', -1);
INSERT INTO tbl18MileView (lLVC_id, lOrder, sView_id, sColumnHeader, bVisible_fl) VALUES (83, 40, 'ID_Runs', 'Event', -1);
INSERT INTO tbl18MileView (lLVC_id, lOrder, sView_id, sColumnHeader, bVisible_fl) VALUES (84, 50, 'ID_Runs', 'Result', -1);
INSERT INTO tbl18MileView (lLVC_id, lOrder, sView_id, sColumnHeader, bVisible_fl) VALUES (72, 60, 'ID_Runs', 'Lane', -1);
INSERT INTO tbl18MileView (lLVC_id, lOrder, sView_id, sColumnHeader, bVisible_fl) VALUES (76, 100, 'ID_Runs', 'Dial In', -1);
INSERT INTO tbl18MileView (lLVC_id, lOrder, sView_id, sColumnHeader, bVisible_fl) VALUES (180, 105, 'ID_Runs', 'R/T', -1);
INSERT INTO tbl18MileView (lLVC_id, lOrder, sView_id, sColumnHeader, bVisible_fl) VALUES (184, 110, 'ID_Runs', '60''', -1);
INSERT INTO tbl18MileView (lLVC_id, lOrder, sView_id, sColumnHeader, bVisible_fl) VALUES (185, 115, 'ID_Runs', '330''', -1);
INSERT INTO tbl18MileView (lLVC_id, lOrder, sView_id, sColumnHeader, bVisible_fl) VALUES (187, 118, 'ID_Runs', '1/8 ET', -1);
INSERT INTO tbl18MileView (lLVC_id, lOrder, sView_id, sColumnHeader, bVisible_fl) VALUES (77, 120, 'ID_Runs', '1/8 MPH', -1);
INSERT INTO tbl18MileView (lLVC_id, lOrder, sView_id, sColumnHeader, bVisible_fl) VALUES (189, 130, 'ID_Runs', 'MOV', -1);
INSERT INTO tbl18MileView (lLVC_id, lOrder, sView_id, sColumnHeader, bVisible_fl) VALUES (181, 200, 'ID_Runs', 'Temp', -1);
INSERT INTO tbl18MileView (lLVC_id, lOrder, sView_id, sColumnHeader, bVisible_fl) VALUES (195, 210, 'ID_Runs', 'Humidity', -1);
INSERT INTO tbl18MileView (lLVC_id, lOrder, sView_id, sColumnHeader, bVisible_fl) VALUES (196, 220, 'ID_Runs', 'Baro', -1);
INSERT INTO tbl18MileView (lLVC_id, lOrder, sView_id, sColumnHeader, bVisible_fl) VALUES (183, 230, 'ID_Runs', 'Density Alt', -1);
INSERT INTO tbl18MileView (lLVC_id, lOrder, sView_id, sColumnHeader, bVisible_fl) VALUES (198, 240, 'ID_Runs', 'Corr Factor', -1);

-- Pro: heads-up racing without a dial-in; every increment and the air.
INSERT INTO tblProView (lLVC_id, lOrder, sView_id, sColumnHeader, bVisible_fl) VALUES (67, 10, 'ID_Runs', 'Date', -1);
INSERT INTO tblProView (lLVC_id, lOrder, sView_id, sColumnHeader, bVisible_fl) VALUES (70, 20, 'ID_Runs', 'Time', -1);
INSERT INTO tblProView (lLVC_id, lOrder, sView_id, sColumnHeader, bVisible_fl) VALUES (71, 30, 'ID_Runs', 'Run #', -1);
INSERT INTO tblProView (lLVC_id, lOrder, sView_id, sColumnHeader, bVisible_fl) VALUES (83, 40, 'ID_Runs', 'Event', -1);
INSERT INTO tblProView (lLVC_id, lOrder, sView_id, sColumnHeader, bVisible_fl) VALUES (84, 50, 'ID_Runs', 'Result', -1);
INSERT INTO tblProView (lLVC_id, lOrder, sView_id, sColumnHeader, bVisible_fl) VALUES (69, 55, 'ID_Runs', 'Opponent', -1);
INSERT INTO tblProView (lLVC_id, lOrder, sView_id, sColumnHeader, bVisible_fl) VALUES (72, 60, 'ID_Runs', 'Lane', -1);
INSERT INTO tblProView (lLVC_id, lOrder, sView_id, sColumnHeader, bVisible_fl) VALUES (180, 100, 'ID_Runs', 'R/T', -1);
INSERT INTO tblProView (lLVC_id, lOrder, sView_id, sColumnHeader, bVisible_fl) VALUES (186, 105, 'ID_Runs', 'Vehicle R/T', -1);
INSERT INTO tblProView (lLVC_id, lOrder, sView_id, sColumnHeader, bVisible_fl) VALUES (184, 110, 'ID_Runs', '60''', -1);
INSERT INTO tblProView (lLVC_id, lOrder, sView_id, sColumnHeader, bVisible_fl) VALUES (185, 115, 'ID_Runs', '330''', -1);
INSERT INTO tblProView (lLVC_id, lOrder, sView_id, sColumnHeader, bVisible_fl) VALUES (187, 120, 'ID_Runs', '1/8 ET', -1);
INSERT INTO tblProView (lLVC_id, lOrder, sView_id, sColumnHeader, bVisible_fl) VALUES (77, 125, 'ID_Runs', '1/8 MPH', -1);
INSERT INTO tblProView (lLVC_id, lOrder, sView_id, sColumnHeader, bVisible_fl) VALUES (188, 130, 'ID_Runs', '1000''', -1);
INSERT INTO tblProView (lLVC_id, lOrder, sView_id, sColumnHeader, bVisible_fl) VALUES (190, 135, 'ID_Runs', '1/4 ET', -1);
INSERT INTO tblProView (lLVC_id, lOrder, sView_id, sColumnHeader, bVisible_fl) VALUES (78, 140, 'ID_Runs', '1/4 MPH', -1);
INSERT INTO tblProView (lLVC_id, lOrder, sView_id, sColumnHeader, bVisible_fl) VALUES (189, 150, 'ID_Runs', 'MOV', -1);
INSERT INTO tblProView (lLVC_id, lOrder, sView_id, sColumnHeader, bVisible_fl) VALUES (181, 200, 'ID_Runs', 'Temp', -1);
INSERT INTO tblProView (lLVC_id, lOrder, sView_id, sColumnHeader, bVisible_fl) VALUES (195, 210, 'ID_Runs', 'Humidity', -1);
INSERT INTO tblProView (lLVC_id, lOrder, sView_id, sColumnHeader, bVisible_fl) VALUES (196, 220, 'ID_Runs', 'Baro', -1);
INSERT INTO tblProView (lLVC_id, lOrder, sView_id, sColumnHeader, bVisible_fl) VALUES (198, 230, 'ID_Runs', 'Corr Factor', -1);
INSERT INTO tblProView (lLVC_id, lOrder, sView_id, sColumnHeader, bVisible_fl) VALUES (183, 240, 'ID_Runs', 'Density Alt', -1);
INSERT INTO tblProView (lLVC_id, lOrder, sView_id, sColumnHeader, bVisible_fl) VALUES (197, 250, 'ID_Runs', 'Air Density', -1);
INSERT INTO tblProView (lLVC_id, lOrder, sView_id, sColumnHeader, bVisible_fl) VALUES (82, 260, 'ID_Runs', 'EGT', -1);
INSERT INTO tblProView (lLVC_id, lOrder, sView_id, sColumnHeader, bVisible_fl) VALUES (73, 300, 'ID_Runs', 'Full Run', -1);

-- Throttle stop: the timer settings beside the slip and the air. The keys
-- 192 to 196 are those of an older catalogue, which the upgrade renumbers.
INSERT INTO tblThrottleStopView (lLVC_id, lOrder, sView_id, sColumnHeader, bVisible_fl) VALUES (67, 10, 'ID_Runs', 'Date', -1);
INSERT INTO tblThrottleStopView (lLVC_id, lOrder, sView_id, sColumnHeader, bVisible_fl) VALUES (70, 20, 'ID_Runs', 'Time', -1);
INSERT INTO tblThrottleStopView (lLVC_id, lOrder, sView_id, sColumnHeader, bVisible_fl) VALUES (71, 30, 'ID_Runs', 'Run #', -1);
INSERT INTO tblThrottleStopView (lLVC_id, lOrder, sView_id, sColumnHeader, bVisible_fl) VALUES (83, 35, 'ID_Runs', 'Event', -1);
INSERT INTO tblThrottleStopView (lLVC_id, lOrder, sView_id, sColumnHeader, bVisible_fl) VALUES (84, 38, 'ID_Runs', 'Result', -1);
INSERT INTO tblThrottleStopView (lLVC_id, lOrder, sView_id, sColumnHeader, bVisible_fl) VALUES (76, 100, 'ID_Runs', 'Dial In', -1);
INSERT INTO tblThrottleStopView (lLVC_id, lOrder, sView_id, sColumnHeader, bVisible_fl) VALUES (180, 105, 'ID_Runs', 'R/T', -1);
INSERT INTO tblThrottleStopView (lLVC_id, lOrder, sView_id, sColumnHeader, bVisible_fl) VALUES (184, 110, 'ID_Runs', '60''', -1);
INSERT INTO tblThrottleStopView (lLVC_id, lOrder, sView_id, sColumnHeader, bVisible_fl) VALUES (185, 115, 'ID_Runs', '330''', -1);
INSERT INTO tblThrottleStopView (lLVC_id, lOrder, sView_id, sColumnHeader, bVisible_fl) VALUES (187, 120, 'ID_Runs', '1/8 ET', -1);
INSERT INTO tblThrottleStopView (lLVC_id, lOrder, sView_id, sColumnHeader, bVisible_fl) VALUES (77, 125, 'ID_Runs', '1/8 MPH', -1);
INSERT INTO tblThrottleStopView (lLVC_id, lOrder, sView_id, sColumnHeader, bVisible_fl) VALUES (188, 130, 'ID_Runs', '1000''', -1);
INSERT INTO tblThrottleStopView (lLVC_id, lOrder, sView_id, sColumnHeader, bVisible_fl) VALUES (190, 140, 'ID_Runs', '1/4 ET', -1);
INSERT INTO tblThrottleStopView (lLVC_id, lOrder, sView_id, sColumnHeader, bVisible_fl) VALUES (78, 145, 'ID_Runs', '1/4 MPH', -1);
INSERT INTO tblThrottleStopView (lLVC_id, lOrder, sView_id, sColumnHeader, bVisible_fl) VALUES (189, 150, 'ID_Runs', 'MOV', -1);
INSERT INTO tblThrottleStopView (lLVC_id, lOrder, sView_id, sColumnHeader, bVisible_fl) VALUES (192, 200, 'ID_Runs', 'Temp', -1);
INSERT INTO tblThrottleStopView (lLVC_id, lOrder, sView_id, sColumnHeader, bVisible_fl) VALUES (193, 210, 'ID_Runs', 'Humidity', -1);
INSERT INTO tblThrottleStopView (lLVC_id, lOrder, sView_id, sColumnHeader, bVisible_fl) VALUES (194, 220, 'ID_Runs', 'Baro', -1);
INSERT INTO tblThrottleStopView (lLVC_id, lOrder, sView_id, sColumnHeader, bVisible_fl) VALUES (195, 230, 'ID_Runs', 'Air Density', -1);
INSERT INTO tblThrottleStopView (lLVC_id, lOrder, sView_id, sColumnHeader, bVisible_fl) VALUES (196, 240, 'ID_Runs', 'Corr Factor', -1);
INSERT INTO tblThrottleStopView (lLVC_id, lOrder, sView_id, sColumnHeader, bVisible_fl) VALUES (183, 250, 'ID_Runs', 'Density Alt', -1);
INSERT INTO tblThrottleStopView (lLVC_id, lOrder, sView_id, sColumnHeader, bVisible_fl) VALUES (148, 300, 'ID_Runs', 'Throttle Stop 1', -1);
INSERT INTO tblThrottleStopView (lLVC_id, lOrder, sView_id, sColumnHeader, bVisible_fl) VALUES (149, 310, 'ID_Runs', 'Throttle Stop 2', -1);
INSERT INTO tblThrottleStopView (lLVC_id, lOrder, sView_id, sColumnHeader, bVisible_fl) VALUES (150, 320, 'ID_Runs', 'Throttle Stop 3', -1);
INSERT INTO tblThrottleStopView (lLVC_id, lOrder, sView_id, sColumnHeader, bVisible_fl) VALUES (151, 330, 'ID_Runs', 'Throttle Stop 4', -1);
