-- Vantor database schema: every table, sequence, index and procedure of a new installation's database.
--
-- Run on an empty database created with DEFAULT CHARACTER SET UTF8, either through isql
-- (INPUT 'vantor.sql';) or through the program's own runner, which splits the text at the terminator the
-- same way (SET TERM changes it for procedure bodies) and commits after each statement.
--
-- Conventions: code and name columns are CHAR and read back trimmed; amounts are NUMERIC(18,2) (DECIMAL(18,2)
-- where the budget forms have always had it); dates are DATE, the voucher header's dates TIMESTAMP.

------------------------------------------------------------------------------------------------------------------
-- Voucher tables
------------------------------------------------------------------------------------------------------------------

-- Approved vouchers.
CREATE TABLE JEVH (
    JEVNUM       CHAR(30),
    JEVDATE      TIMESTAMP,
    JEVTYPE      CHAR(3),
    PREPAREDBY   CHAR(60),
    APPROVEDBY   CHAR(60),
    PARTICULARS  CHAR(400),
    FUNDCODE     CHAR(15),
    AMOUNT       NUMERIC(18,2),
    CASHFLOWJEV  CHAR(1),
    COSTCENTER   CHAR(20),
    XTRA1        CHAR(60),
    XTRA2        CHAR(60),
    TRANDATE     TIMESTAMP,
    ECONUNIT     CHAR(15),
    ADVANCEJEV   CHAR(25),
    USERID       CHAR(15),
    TFPROJ       CHAR(25),
    SIDE         CHAR(1),
    CLOSINGJEV   CHAR(1),
    APPROVER     CHAR(25)
);

-- Vouchers waiting for approval: the same columns as JEVH.
CREATE TABLE TMPJEVH (
    JEVNUM       CHAR(30),
    JEVDATE      TIMESTAMP,
    JEVTYPE      CHAR(3),
    PREPAREDBY   CHAR(60),
    APPROVEDBY   CHAR(60),
    PARTICULARS  CHAR(400),
    FUNDCODE     CHAR(15),
    AMOUNT       NUMERIC(18,2),
    CASHFLOWJEV  CHAR(1),
    COSTCENTER   CHAR(20),
    XTRA1        CHAR(60),
    XTRA2        CHAR(60),
    TRANDATE     TIMESTAMP,
    ECONUNIT     CHAR(15),
    ADVANCEJEV   CHAR(25),
    USERID       CHAR(15),
    TFPROJ       CHAR(25),
    SIDE         CHAR(1),
    CLOSINGJEV   CHAR(1),
    APPROVER     CHAR(25)
);

CREATE TABLE JEVD (
    JEVNUM      CHAR(30),
    LINENUM     INTEGER,
    RESPCENTER  CHAR(20),
    ACCOUNT     CHAR(100),
    ACCTCODE    CHAR(20),
    DEBIT       NUMERIC(18,2),
    CREDIT      NUMERIC(18,2),
    -- The date and fund of the approved header of the same number, kept by the triggers of derived.sql
    -- (which also makes the index JEVD_ACCT_DATE); NULL while no approved header holds the number. One
    -- account's lines of a period are read through (ACCTCODE, JEVDATE), whatever the account's history.
    JEVDATE     TIMESTAMP,
    FUNDCODE    CHAR(15)
);

CREATE TABLE JEVSUBS (
    JEVNUM         CHAR(30),
    ACCTCODE       CHAR(20),
    SUBACCTCODE    CHAR(20),
    DEBIT          NUMERIC(18,2),
    CREDIT         NUMERIC(18,2),
    ADVANCEJEVNUM  CHAR(25),
    LINENUM        INTEGER,
    -- The date of the approved header of the same number (JEVH.JEVDATE), kept by the triggers of
    -- derived.sql, which also makes its index; NULL while no approved header holds the number. It lets one
    -- subsidiary's postings of a period be read through one index (JEVSUBS_ACCT_SUB_DATE) instead of
    -- through every header of the period.
    JEVDATE        TIMESTAMP,
    -- The fund and unit of that header, kept the same way: the cash overdraft check sums a bank
    -- subsidiary's postings without reading their headers.
    FUNDCODE       CHAR(15),
    ECONUNIT       CHAR(15)
);

CREATE TABLE JEVSUBS2 (
    JEVNUM         CHAR(30) NOT NULL,
    LINENUM        INTEGER NOT NULL,
    ACCTCODE       CHAR(20),
    SUBACCTCODE    CHAR(20) NOT NULL,
    SUB2CODE       CHAR(20) NOT NULL,
    DEBIT          NUMERIC(18,2),
    CREDIT         NUMERIC(18,2),
    ADVANCEJEVNUM  CHAR(25),
    -- The date of the approved header, as on JEVSUBS (index JEVSUBS2_ACCT_SUB_DATE).
    JEVDATE        TIMESTAMP,
    CONSTRAINT PK_JEVSUBS2 PRIMARY KEY (JEVNUM, LINENUM, SUBACCTCODE, SUB2CODE)
);

CREATE TABLE JEVCC (
    JEVNUM      CHAR(30),
    LINENUM     INTEGER,
    ACCTCODE    CHAR(20),
    CENTERCODE  CHAR(15),
    DEBIT       NUMERIC(18,2),
    CREDIT      NUMERIC(18,2),
    OBRNUM      CHAR(25)
);

CREATE TABLE JEVDATACKD (
    JEVNUM       CHAR(30),
    INVOICENUM   CHAR(30),
    INVOICEDATE  DATE,
    PONUM        CHAR(30),
    PODATE       DATE,
    ORNUM        CHAR(30),
    ORDATE       DATE,
    MODE         CHAR(20),
    CHECKNUM     CHAR(20),
    CHECKDATE    DATE,
    PAYEE        CHAR(100),
    RCINUM       CHAR(30),
    DVNUM        CHAR(30),
    ECONUNIT     CHAR(15),
    ENCASHED     DATE,
    ADVICENUM    CHAR(30),
    PURPOSE      CHAR(100)
);

CREATE TABLE JEVDATACOL (
    JEVNUM    CHAR(30),
    ORNUM     CHAR(30),
    ORDATE    DATE,
    PAYOR     CHAR(100),
    ECONUNIT  CHAR(15),
    REFNUM    CHAR(20)
);

CREATE TABLE JEVDATACSD (
    JEVNUM       CHAR(30),
    REFNUM       CHAR(70),
    OFFICER      CHAR(100),
    ACCOUNTABLE  CHAR(100),
    SDONUM       CHAR(30),
    MODE         CHAR(20),
    ECONUNIT     CHAR(15),
    DATEPAID     DATE,
    KIND         CHAR(20)
);

CREATE TABLE JEVDATAGEN (
    JEVNUM       CHAR(30),
    INVOICENUM   CHAR(30),
    INVOICEDATE  DATE,
    PONUM        CHAR(30),
    PODATE       DATE,
    PAYEE        CHAR(100),
    CHECKNUM     CHAR(20)
);

CREATE TABLE JEVDATACF (
    JEVNUM   CHAR(30),
    LINENUM  INTEGER,
    AMOUNT   NUMERIC(18,2)
);

CREATE TABLE JEVDMULTICHK (
    JEVNUM    CHAR(30),
    LINENUM   INTEGER,
    CHECKNUM  CHAR(20),
    PAYEE     CHAR(100),
    AMOUNT    NUMERIC(18,2)
);

CREATE TABLE INVOICE (
    JEVNUM   CHAR(30),
    INVNUM   CHAR(30),
    INVDATE  DATE
);

CREATE TABLE PO (
    JEVNUM  CHAR(30),
    PONUM   CHAR(30),
    PODATE  DATE
);

CREATE TABLE LASTCHECKNUM (
    FUNDCODE     CHAR(20) NOT NULL,
    SUBACCTCODE  CHAR(20) NOT NULL,
    CHECKNUM     CHAR(15),
    CONSTRAINT PK_LASTCHECKNUM PRIMARY KEY (FUNDCODE, SUBACCTCODE)
);

-- Older per-voucher side tables, kept so that the ledger maintenance can empty them.
CREATE TABLE JEVDATAPAY (
    JEVNUM   CHAR(30),
    LINENUM  INTEGER,
    PAYEE    CHAR(100),
    AMOUNT   NUMERIC(18,2)
);

CREATE TABLE JEVDPC (
    JEVNUM    CHAR(30),
    LINENUM   INTEGER,
    ACCTCODE  CHAR(20),
    AMOUNT    NUMERIC(18,2)
);

------------------------------------------------------------------------------------------------------------------
-- Voucher tools
------------------------------------------------------------------------------------------------------------------

CREATE TABLE TMPLH (
    IDNUM        CHAR(25),
    NAME         CHAR(100),
    JEVTYPE      CHAR(30),
    PARTICULARS  CHAR(500)
);

CREATE TABLE TMPLD (
    IDNUM     CHAR(25),
    LINENUM   INTEGER,
    ACCTCODE  CHAR(15)
);

CREATE TABLE SETJEV (
    LINENUM      INTEGER,
    NAME         CHAR(100),
    PARTICULARS  CHAR(200),
    PAYABLE      NUMERIC(18,2),
    DUETO        NUMERIC(18,2),
    SUBACCTCODE  CHAR(30)
);

CREATE TABLE EDITLOCKS (
    FUNDCODE  CHAR(15) NOT NULL,
    ECONUNIT  CHAR(15) NOT NULL,
    LOCKDATE  DATE,
    CONSTRAINT PK_EDITLOCKS PRIMARY KEY (FUNDCODE, ECONUNIT)
);

------------------------------------------------------------------------------------------------------------------
-- Master files
------------------------------------------------------------------------------------------------------------------

CREATE TABLE CHART (
    ACCTCODE          CHAR(20),
    ACCTNAME          CHAR(100),
    DC                CHAR(1),
    CLASS             CHAR(20),
    RCREQUIRED        CHAR(1),
    LVL               INTEGER,
    CONTROL           INTEGER,
    TRIAL             CHAR(1),
    CASHFLOW          CHAR(1),
    CASHINFLOWLINE    INTEGER,
    CASHOUTFLOWLINE   INTEGER,
    PERFORMANCELINE   INTEGER,
    POSITIONLINE      INTEGER,
    NEW               CHAR(20)
);

-- Subsidiary accounts per fund. The trust funds' tables (CHARTSUB300 + trust code) are created by the
-- trust-fund list with the four columns and the key of CHARTSUB400.
CREATE TABLE CHARTSUB100 (
    ACCTCODE     CHAR(20) NOT NULL,
    SUBACCTCODE  CHAR(10) NOT NULL,
    ACCTNAME     CHAR(50),
    CONTROL      CHAR(1),
    ECONUNIT     CHAR(15),
    CONSTRAINT PK_CHARTSUB100 PRIMARY KEY (ACCTCODE, SUBACCTCODE)
);

CREATE TABLE CHARTSUB200 (
    ACCTCODE     CHAR(20) NOT NULL,
    SUBACCTCODE  CHAR(10) NOT NULL,
    ACCTNAME     CHAR(100),
    CONTROL      CHAR(1),
    CONSTRAINT PK_CHARTSUB200 PRIMARY KEY (ACCTCODE, SUBACCTCODE)
);

CREATE TABLE CHARTSUB400 (
    ACCTCODE     CHAR(20) NOT NULL,
    SUBACCTCODE  CHAR(10) NOT NULL,
    ACCTNAME     CHAR(50),
    CONTROL      CHAR(1),
    CONSTRAINT PK_CHARTSUB400 PRIMARY KEY (ACCTCODE, SUBACCTCODE)
);

CREATE TABLE CHARTSUB2 (
    FUNDCODE     CHAR(10) NOT NULL,
    ACCTCODE     CHAR(20) NOT NULL,
    SUBACCTCODE  CHAR(20) NOT NULL,
    SUB2CODE     CHAR(20) NOT NULL,
    NAME         CHAR(70),
    ECONUNIT     CHAR(20),
    CONSTRAINT PK_CHARTSUB2 PRIMARY KEY (FUNDCODE, ACCTCODE, SUBACCTCODE, SUB2CODE)
);

CREATE TABLE CONVERSIONMAP (
    NGASCODE  CHAR(20),
    RCACODE   CHAR(20)
);

CREATE TABLE NEWCHARTDESC (
    ACCTCODE  CHAR(20),
    ACCTNAME  CHAR(100)
);

CREATE TABLE ECONUNITS (
    CODE  CHAR(15),
    NAME  CHAR(100)
);

CREATE TABLE COSTCENTER (
    CENTERCODE   CHAR(15),
    NAME         CHAR(100),
    BUDGETGROUP  CHAR(10)
);

CREATE TABLE OFFICEGROUPS (
    GROUPCODE  CHAR(20),
    GROUPNAME  CHAR(100)
);

CREATE TABLE PAYEE (
    NAME        CHAR(100),
    ADDRESS     CHAR(200),
    CONTACTNUM  CHAR(50),
    VATCODE     CHAR(20),
    TIN         CHAR(30)
);

CREATE TABLE PAYOR (
    NAME  CHAR(100)
);

CREATE TABLE PERSONNEL (
    EMPCODE  CHAR(20),
    NAME     CHAR(100)
);

CREATE TABLE BANKS (
    CODE     CHAR(20),
    NAME     CHAR(100),
    ADDRESS  CHAR(200),
    ACCTNUM  CHAR(30)
);

CREATE TABLE BANKACCOUNTS (
    BANKCODE  CHAR(20),
    ACCTNUM   CHAR(30)
);

CREATE TABLE TRUSTFUNDLIST (
    CODE  CHAR(2),
    NAME  CHAR(100)
);

CREATE TABLE CHECKPURPOSE (
    PURPOSE  CHAR(100)
);

------------------------------------------------------------------------------------------------------------------
-- Balances
------------------------------------------------------------------------------------------------------------------

CREATE TABLE GLSUMMARY (
    FUNDCODE     CHAR(15) NOT NULL,
    STARTDATE    DATE NOT NULL,
    ACCTCODE     CHAR(20) NOT NULL,
    ECONUNIT     CHAR(15) NOT NULL,
    BEGINDEBIT   NUMERIC(18,2),
    BEGINCREDIT  NUMERIC(18,2),
    TOTALDEBIT   NUMERIC(18,2),
    TOTALCREDIT  NUMERIC(18,2),
    ENDDEBIT     NUMERIC(18,2),
    ENDCREDIT    NUMERIC(18,2),
    CONSTRAINT PK_GLSUMMARY PRIMARY KEY (FUNDCODE, STARTDATE, ACCTCODE, ECONUNIT)
);

CREATE TABLE SLSUMMARY (
    FUNDCODE     CHAR(15),
    STARTDATE    DATE,
    ACCTCODE     CHAR(20),
    SUBACCTCODE  CHAR(20),
    ECONUNIT     CHAR(15),
    BEGINDEBIT   NUMERIC(18,2),
    BEGINCREDIT  NUMERIC(18,2),
    TOTALDEBIT   NUMERIC(18,2),
    TOTALCREDIT  NUMERIC(18,2),
    ENDDEBIT     NUMERIC(18,2),
    ENDCREDIT    NUMERIC(18,2)
);

CREATE TABLE SL2SUMMARY (
    FUNDCODE     CHAR(5) NOT NULL,
    STARTDATE    DATE NOT NULL,
    ACCTCODE     CHAR(20) NOT NULL,
    SUBACCTCODE  CHAR(15) NOT NULL,
    SUB2CODE     CHAR(15) NOT NULL,
    ECONUNIT     CHAR(15) NOT NULL,
    BEGINDEBIT   NUMERIC(18,2),
    BEGINCREDIT  NUMERIC(18,2),
    CONSTRAINT PK_SL2SUMMARY PRIMARY KEY (FUNDCODE, STARTDATE, ACCTCODE, SUBACCTCODE, SUB2CODE, ECONUNIT)
);

CREATE TABLE TBOVERRIDE (
    FUNDCODE   CHAR(15),
    STARTDATE  DATE,
    ECONUNIT   CHAR(15)
);

CREATE TABLE PRECLOSINGTB (
    FUNDCODE  CHAR(15),
    ASOFDATE  DATE,
    ACCTCODE  CHAR(20),
    DEBIT     NUMERIC(18,2),
    CREDIT    NUMERIC(18,2)
);

------------------------------------------------------------------------------------------------------------------
-- Statements
------------------------------------------------------------------------------------------------------------------

CREATE TABLE CFTEMPLATE (
    FUNDCODE  CHAR(15),
    SEQ       INTEGER,
    LINENUM   INTEGER,
    TEXT      CHAR(200)
);

CREATE TABLE CFSUMMARY (
    FUNDCODE      CHAR(15),
    STARTDATE     DATE,
    CASHPAYMENT   NUMERIC(18,2),
    CASHADVANCES  NUMERIC(18,2),
    TRA           NUMERIC(18,2),
    REMITTANCES   NUMERIC(18,2),
    OTHERPAYABLE  NUMERIC(18,2)
);

CREATE TABLE RRR (
    YY         INTEGER,
    LINENUM    INTEGER,
    TITLE      CHAR(200),
    ACCTCODE   CHAR(20),
    ESTIMATED  NUMERIC(18,2)
);

-- The vouchers of one span without a cash line, for the old chart's cash-flow statement: filled and read
-- inside one transaction of one connection, so two workstations never see each other's lists and nothing
-- stays after it.
CREATE GLOBAL TEMPORARY TABLE TMP (
    JEVNUM  CHAR(30) NOT NULL,
    CONSTRAINT PK_TMP PRIMARY KEY (JEVNUM)
) ON COMMIT DELETE ROWS;

-- Scratch lists of the cash-flow builders. A builder fills them and reads them back over several statements
-- of its connection, so the rows stay until the connection ends.
CREATE GLOBAL TEMPORARY TABLE TMPX (
    JEVNUM  CHAR(25) NOT NULL,
    CONSTRAINT PK_TMPX PRIMARY KEY (JEVNUM)
) ON COMMIT PRESERVE ROWS;

CREATE GLOBAL TEMPORARY TABLE TMPXPREV (
    JEVNUM  CHAR(25) NOT NULL,
    CONSTRAINT PK_TMPXPREV PRIMARY KEY (JEVNUM)
) ON COMMIT PRESERVE ROWS;

CREATE GLOBAL TEMPORARY TABLE TMPCF (
    ACCTCODE  CHAR(20) NOT NULL,
    DEBIT     NUMERIC(18,2),
    CREDIT    NUMERIC(18,2),
    CONSTRAINT PK_TMPCF PRIMARY KEY (ACCTCODE)
) ON COMMIT PRESERVE ROWS;

CREATE GLOBAL TEMPORARY TABLE TMPCFPREV (
    ACCTCODE  CHAR(20) NOT NULL,
    DEBIT     NUMERIC(18,2),
    CREDIT    NUMERIC(18,2),
    CONSTRAINT PK_TMPCFPREV PRIMARY KEY (ACCTCODE)
) ON COMMIT PRESERVE ROWS;

------------------------------------------------------------------------------------------------------------------
-- Bank, checks, budget and property
------------------------------------------------------------------------------------------------------------------

CREATE TABLE BANKSTATEMENT (
    FUNDCODE     CHAR(15),
    SUBACCTCODE  CHAR(20),
    YYYY         INTEGER,
    MM           INTEGER,
    CONTENTS     BLOB SUB_TYPE 1
);

CREATE TABLE BANKTRANS (
    FUNDCODE  CHAR(15),
    ECONUNIT  CHAR(12),
    ACCTNUM   CHAR(30),
    YY        INTEGER,
    MM        INTEGER,
    LINENUM   INTEGER,
    TRANDATE  DATE,
    TRANCODE  CHAR(12),
    CHECKNUM  CHAR(20),
    DEBIT     NUMERIC(18,2),
    CREDIT    NUMERIC(18,2)
);

CREATE TABLE BANKSTATEMENTD (
    YY        INTEGER,
    MM        INTEGER,
    ACCTNUM   CHAR(30),
    CHECKNUM  CHAR(20),
    AMOUNT    NUMERIC(18,2)
);

CREATE TABLE BANKRECON (
    FUNDCODE     CHAR(15),
    ECONUNIT     CHAR(12),
    SUBACCTCODE  CHAR(20),
    YYYY         INTEGER,
    MM           INTEGER,
    EXPLANATION  CHAR(200),
    AMOUNT       NUMERIC(18,2)
);

CREATE TABLE OUTSTANDINGCHECKS (
    FUNDCODE     CHAR(15),
    ECONUNIT     CHAR(12),
    SUBACCTCODE  CHAR(20),
    YYYY         INTEGER,
    MM           INTEGER,
    CHECKNUM     CHAR(20),
    CHECKDATE    DATE,
    PAYEE        CHAR(100),
    AMOUNT       NUMERIC(18,2)
);

CREATE TABLE ADVICEH (
    ADVICENUM              CHAR(30) NOT NULL,
    ADVICEDATE             DATE,
    BANK                   CHAR(30),
    ACCOUNTNUM             CHAR(30),
    ACCOUNTANT             CHAR(60),
    REPRESENTATIVE         CHAR(100),
    ACCOUNTANTDESIGNATION  CHAR(100),
    CONSTRAINT PK_ADVICEH PRIMARY KEY (ADVICENUM)
);

CREATE TABLE ADVICED (
    ADVICENUM    CHAR(30) NOT NULL,
    LINENUM      INTEGER NOT NULL,
    ACCTNUM      CHAR(30),
    CHECKDATE    DATE,
    CHECKNUM     CHAR(20),
    PAYEE        CHAR(100),
    AMOUNT       NUMERIC(18,2),
    PARTICULARS  CHAR(400),
    CONSTRAINT PK_ADVICED PRIMARY KEY (ADVICENUM, LINENUM)
);

CREATE TABLE ANNUALBUDGET (
    FUNDCODE    CHAR(20) NOT NULL,
    YY          INTEGER NOT NULL,
    RESPCENTER  CHAR(20) NOT NULL,
    ACCTCODE    CHAR(20) NOT NULL,
    ORIGINAL    NUMERIC(18,2),
    FINAL       NUMERIC(18,2),
    CONSTRAINT PK_ANNUALBUDGET PRIMARY KEY (FUNDCODE, YY, RESPCENTER, ACCTCODE)
);

CREATE TABLE ANNUALREVENUE (
    FUNDCODE  CHAR(20) NOT NULL,
    YY        INTEGER NOT NULL,
    ACCTCODE  CHAR(20) NOT NULL,
    ORIGINAL  NUMERIC(18,2),
    FINAL     NUMERIC(18,2),
    LINENUM   INTEGER,
    CONSTRAINT PK_ANNUALREVENUE PRIMARY KEY (FUNDCODE, YY, ACCTCODE)
);

CREATE TABLE BUDGET (
    YY       INTEGER NOT NULL,
    LINENUM  INTEGER NOT NULL,
    DESCR    CHAR(100),
    AMOUNT   DECIMAL(18,2),
    MARKER   CHAR(15),
    CONSTRAINT PK_BUDGET PRIMARY KEY (YY, LINENUM)
);

CREATE TABLE SUPPH (
    REFNUM    CHAR(15) NOT NULL,
    SUPPDATE  DATE,
    CONSTRAINT PK_SUPPH PRIMARY KEY (REFNUM)
);

CREATE TABLE SUPPD (
    REFNUM      CHAR(15) NOT NULL,
    LINENUM     INTEGER NOT NULL,
    OFFICEFROM  CHAR(20),
    OFFICETO    CHAR(20),
    ACCTCODE    CHAR(15),
    AMOUNT      DECIMAL(18,2),
    BUDGETCODE  CHAR(20),
    CONSTRAINT PK_SUPPD PRIMARY KEY (REFNUM, LINENUM)
);

CREATE TABLE ASSETS (
    ASSETNUMBER      CHAR(20) NOT NULL,
    ASSETNAME        CHAR(100),
    PURCHASEDATE     DATE,
    PURCHASECOST     NUMERIC(18,2),
    USEFULLIFE       INTEGER,
    SALVAGEVALUE     NUMERIC(18,2),
    ASSETACCTCODE    CHAR(20),
    ACCUMACCTCODE    CHAR(20),
    EXPENSEACCTCODE  CHAR(20),
    FIRSTYEAR        INTEGER,
    LASTYEAR         INTEGER,
    BOOKBALANCE      NUMERIC(18,2),
    CONSTRAINT PK_ASSETS PRIMARY KEY (ASSETNUMBER)
);

CREATE TABLE DEPRECIATIONS (
    ASSETNUMBER  CHAR(20) NOT NULL,
    YY           INTEGER NOT NULL,
    MM           INTEGER NOT NULL,
    AMOUNT       NUMERIC(18,2),
    BALANCE      NUMERIC(18,2),
    CONSTRAINT PK_DEPRECIATIONS PRIMARY KEY (ASSETNUMBER, YY, MM)
);

CREATE TABLE ASSETLEDGER (
    ASSETNUMBER   CHAR(20),
    ASSIGNDATE    DATE,
    OFFICEASSIGN  CHAR(30),
    MRTO          CHAR(70),
    STATUS        CHAR(30)
);

------------------------------------------------------------------------------------------------------------------
-- Administration
------------------------------------------------------------------------------------------------------------------

CREATE TABLE CONFIG (
    PARAMNAME   CHAR(30),
    PARAMVALUE  CHAR(1000)
);

CREATE TABLE FILES (
    NAME      CHAR(30),
    DATA      BLOB SUB_TYPE 0,
    FILETIME  TIMESTAMP
);

CREATE TABLE PROGRAM (
    NAME      CHAR(100),
    BIN       BLOB SUB_TYPE 0,
    FILEDATE  INTEGER,
    SIG       BLOB SUB_TYPE 0   -- detached Ed25519 signature of BIN; the update installs nothing without it
);

------------------------------------------------------------------------------------------------------------------
-- Sequences
------------------------------------------------------------------------------------------------------------------

CREATE SEQUENCE JEVNUM_GENR;
CREATE SEQUENCE ADVICENUM_GENR;
CREATE SEQUENCE ADVICENUM_GENR1;
CREATE SEQUENCE ADVICENUM_GENR2;
CREATE SEQUENCE ADVICENUM_GENR3;

------------------------------------------------------------------------------------------------------------------
-- Indexes
------------------------------------------------------------------------------------------------------------------

-- Indexes every installation has always had.
CREATE INDEX jevsubs_adv_ix ON JEVSUBS (ADVANCEJEVNUM);
CREATE INDEX JEV_LIQ_IX ON JEVH (ADVANCEJEV);
CREATE INDEX JEVCC_JEVNUM ON JEVCC (JEVNUM);
CREATE INDEX JEVCC_ORBNUM ON JEVCC (OBRNUM);

-- Indexes the program's queries need: a voucher's rows by number, a fund's vouchers by date, an account's
-- lines. Without them the optimizer walks the voucher tables in full on large books.
CREATE INDEX JEVH_JEVNUM ON JEVH (JEVNUM);
CREATE INDEX JEVH_FUND_DATE ON JEVH (FUNDCODE, JEVDATE);
-- MAX(JEVNUM), the highest number the next one follows, reads one key of a descending index.
CREATE DESCENDING INDEX JEVH_JEVNUM_DESC ON JEVH (JEVNUM);
CREATE INDEX TMPJEVH_JEVNUM ON TMPJEVH (JEVNUM);
CREATE INDEX TMPJEVH_FUND_DATE ON TMPJEVH (FUNDCODE, JEVDATE);
CREATE INDEX JEVD_JEVNUM ON JEVD (JEVNUM);
CREATE INDEX JEVD_ACCTCODE ON JEVD (ACCTCODE);
CREATE INDEX JEVSUBS_JEVNUM ON JEVSUBS (JEVNUM);
CREATE INDEX JEVSUBS_ACCT_SUB ON JEVSUBS (ACCTCODE, SUBACCTCODE);
CREATE INDEX JEVSUBS2_JEVNUM ON JEVSUBS2 (JEVNUM);
CREATE INDEX JEVSUBS2_ACCT_SUB ON JEVSUBS2 (ACCTCODE, SUBACCTCODE, SUB2CODE);
CREATE INDEX JEVCC_ACCTCODE ON JEVCC (ACCTCODE);
CREATE INDEX JEVCC_CENTERCODE ON JEVCC (CENTERCODE);
CREATE INDEX JEVDATACOL_JEVNUM ON JEVDATACOL (JEVNUM);
CREATE INDEX JEVDATACKD_JEVNUM ON JEVDATACKD (JEVNUM);
CREATE INDEX JEVDATACKD_CHECKNUM ON JEVDATACKD (CHECKNUM);
CREATE INDEX JEVDATACSD_JEVNUM ON JEVDATACSD (JEVNUM);
CREATE INDEX JEVDATAGEN_JEVNUM ON JEVDATAGEN (JEVNUM);
CREATE INDEX JEVDATACF_JEVNUM ON JEVDATACF (JEVNUM);
CREATE INDEX JEVDMULTICHK_JEVNUM ON JEVDMULTICHK (JEVNUM);
CREATE INDEX INVOICE_JEVNUM ON INVOICE (JEVNUM);
CREATE INDEX PO_JEVNUM ON PO (JEVNUM);
-- The save's check that a PO number is not on another voucher.
CREATE INDEX PO_PONUM ON PO (PONUM);
-- The voucher window's searches by official receipt, invoice and disbursement voucher number.
CREATE INDEX JEVDATACOL_ORNUM ON JEVDATACOL (ORNUM);
CREATE INDEX INVOICE_INVNUM ON INVOICE (INVNUM);
CREATE INDEX JEVDATACKD_DVNUM ON JEVDATACKD (DVNUM);
-- The supplier ledger: a supplier's check vouchers by payee and cash vouchers by officer.
CREATE INDEX JEVDATACKD_PAYEE ON JEVDATACKD (PAYEE);
-- The accountant's advice: the checks of the last 300 days by their date.
CREATE INDEX JEVDATACKD_CHECKDATE ON JEVDATACKD (CHECKDATE);
CREATE INDEX JEVDATACSD_OFFICER ON JEVDATACSD (OFFICER);
CREATE INDEX JEVDATAPAY_JEVNUM ON JEVDATAPAY (JEVNUM);
CREATE INDEX JEVDPC_JEVNUM ON JEVDPC (JEVNUM);
CREATE INDEX CHART_ACCTCODE ON CHART (ACCTCODE);
CREATE INDEX CHARTSUB100_SUBACCTCODE ON CHARTSUB100 (SUBACCTCODE);
CREATE INDEX SLSUMMARY_KEY ON SLSUMMARY (FUNDCODE, STARTDATE, ACCTCODE, SUBACCTCODE);
CREATE INDEX TBOVERRIDE_KEY ON TBOVERRIDE (FUNDCODE, STARTDATE);
CREATE INDEX PRECLOSINGTB_KEY ON PRECLOSINGTB (FUNDCODE, ASOFDATE);
CREATE INDEX CFTEMPLATE_LINENUM ON CFTEMPLATE (LINENUM);
CREATE INDEX CFSUMMARY_KEY ON CFSUMMARY (FUNDCODE, STARTDATE);
CREATE INDEX BANKSTATEMENT_KEY ON BANKSTATEMENT (FUNDCODE, SUBACCTCODE, YYYY, MM);
CREATE INDEX BANKTRANS_KEY ON BANKTRANS (FUNDCODE, ECONUNIT, ACCTNUM, YY, MM);
CREATE INDEX BANKTRANS_CHECKNUM ON BANKTRANS (CHECKNUM);
CREATE INDEX BANKSTATEMENTD_KEY ON BANKSTATEMENTD (ACCTNUM, YY, MM);
CREATE INDEX BANKRECON_KEY ON BANKRECON (FUNDCODE, SUBACCTCODE, YYYY, MM);
CREATE INDEX OUTSTANDINGCHECKS_KEY ON OUTSTANDINGCHECKS (FUNDCODE, SUBACCTCODE, YYYY, MM);
CREATE INDEX ASSETLEDGER_ASSETNUMBER ON ASSETLEDGER (ASSETNUMBER);
-- The month's depreciation of every asset, and the register and physical count of one asset account.
CREATE INDEX DEPRECIATIONS_YY_MM ON DEPRECIATIONS (YY, MM);
CREATE INDEX ASSETS_ASSETACCTCODE ON ASSETS (ASSETACCTCODE);
CREATE INDEX CONFIG_PARAMNAME ON CONFIG (PARAMNAME);
CREATE INDEX FILES_NAME ON FILES (NAME);
CREATE INDEX PROGRAM_NAME ON PROGRAM (NAME);

------------------------------------------------------------------------------------------------------------------
-- Procedures of the stored-balance trial balance
------------------------------------------------------------------------------------------------------------------
--
-- Both keep the month rows of GLSUMMARY and SLSUMMARY (STARTDATE = the first day of a month). Economic units:
-- the General Fund ("100") keeps its rows per unit, the unit of each voucher; every other fund uses "00".
-- The fund code "30000" stands for all trust funds together: its rows sum the vouchers of every "300" + code
-- fund. End balances are netted to the account's normal side by CHART.DC ("D" debit-normal; anything else,
-- and an account missing from CHART, credit-normal), as the trial balance shows them.

SET TERM ^ ;

-- COMPUTEBALANCE(fund, first day, last day): the month's gross debit and credit totals of the fund's approved
-- vouchers dated from the first to the last day (inclusive) go into TOTALDEBIT and TOTALCREDIT of the rows
-- dated the first day (rows missing for an account or sub-account with movements are created with a zero
-- beginning balance; rows without movements get zero totals); then every such row's end balance is its
-- beginning balance plus the totals.
CREATE PROCEDURE COMPUTEBALANCE (FUND VARCHAR(15), FIRSTDAY DATE, LASTDAY DATE)
AS
    DECLARE VARIABLE SOURCEFUND VARCHAR(15);
    DECLARE VARIABLE NEXTFUND CHAR(15);

    -- Adds the movements of the vouchers of one fund (SOURCEFUND) to the month rows of TARGET: the lines
    -- ('G', by account) and the subsidiary postings ('S', by account and sub-account) in one grouped select.
    -- The plans are named so that they hold whatever the index statistics say: the month's headers drive
    -- through the fund-and-date index and each one's rows come by number. Left to statistics of empty
    -- tables, Firebird reads the lines first and ANDs the fund-and-date index into the header lookup of every
    -- line. The rows are grouped by the header's unit as stored and the unit is made the row's key once per
    -- group (several stored forms of one unit add up in the same row), which keeps the sort cheap.
    DECLARE PROCEDURE ADDMOVEMENTS (TARGET VARCHAR(15), SOURCEFUND VARCHAR(15), FIRSTDAY DATE, NEXTDAY DATE)
    AS
        DECLARE VARIABLE KIND CHAR(1);
        DECLARE VARIABLE ACCT CHAR(20);
        DECLARE VARIABLE SUBACCT CHAR(20);
        DECLARE VARIABLE UNIT CHAR(15);
        DECLARE VARIABLE TD NUMERIC(18,2);
        DECLARE VARIABLE TC NUMERIC(18,2);
        DECLARE VARIABLE DEBITSIDE SMALLINT;
    BEGIN
        FOR SELECT T.KIND, T.ACCTCODE, T.SUBACCTCODE, T.ECONUNIT,
                   COALESCE(SUM(T.DEBIT), 0), COALESCE(SUM(T.CREDIT), 0)
              FROM (SELECT 'G' AS KIND, D.ACCTCODE, CAST(NULL AS CHAR(20)) AS SUBACCTCODE, H.ECONUNIT,
                           D.DEBIT, D.CREDIT
                      FROM JEVH H
                      JOIN JEVD D ON D.JEVNUM = H.JEVNUM
                     WHERE H.FUNDCODE = :SOURCEFUND
                       AND H.JEVDATE >= :FIRSTDAY AND H.JEVDATE < :NEXTDAY
                       AND D.ACCTCODE IS NOT NULL
                      PLAN JOIN (H INDEX (JEVH_FUND_DATE), D INDEX (JEVD_JEVNUM))
                    UNION ALL
                    SELECT 'S', S.ACCTCODE, S.SUBACCTCODE, H.ECONUNIT, S.DEBIT, S.CREDIT
                      FROM JEVH H
                      JOIN JEVSUBS S ON S.JEVNUM = H.JEVNUM
                     WHERE H.FUNDCODE = :SOURCEFUND
                       AND H.JEVDATE >= :FIRSTDAY AND H.JEVDATE < :NEXTDAY
                       AND S.ACCTCODE IS NOT NULL
                      PLAN JOIN (H INDEX (JEVH_FUND_DATE), S INDEX (JEVSUBS_JEVNUM))) T
             GROUP BY 1, 2, 3, 4
              INTO :KIND, :ACCT, :SUBACCT, :UNIT, :TD, :TC
        DO
        BEGIN
            UNIT = IIF(TARGET = '100', COALESCE(NULLIF(TRIM(UNIT), ''), '00'), '00');
            -- The end balance is written with the totals (the SET expressions read the row as it was).
            DEBITSIDE = IIF((SELECT FIRST 1 TRIM(C.DC) FROM CHART C WHERE C.ACCTCODE = :ACCT) = 'D', 1, 0);
            IF (KIND = 'G') THEN
            BEGIN
                UPDATE GLSUMMARY SET TOTALDEBIT = COALESCE(TOTALDEBIT, 0) + :TD,
                                     TOTALCREDIT = COALESCE(TOTALCREDIT, 0) + :TC,
                                     ENDDEBIT = IIF(:DEBITSIDE = 1, COALESCE(BEGINDEBIT, 0) + COALESCE(TOTALDEBIT, 0)
                                         + :TD - COALESCE(BEGINCREDIT, 0) - COALESCE(TOTALCREDIT, 0) - :TC, 0),
                                     ENDCREDIT = IIF(:DEBITSIDE = 1, 0, COALESCE(BEGINCREDIT, 0)
                                         + COALESCE(TOTALCREDIT, 0) + :TC - COALESCE(BEGINDEBIT, 0)
                                         - COALESCE(TOTALDEBIT, 0) - :TD)
                    WHERE FUNDCODE = :TARGET AND STARTDATE = :FIRSTDAY AND ACCTCODE = :ACCT
                      AND ECONUNIT = :UNIT;
                IF (ROW_COUNT = 0) THEN
                    INSERT INTO GLSUMMARY (FUNDCODE, STARTDATE, ACCTCODE, ECONUNIT, BEGINDEBIT, BEGINCREDIT,
                                           TOTALDEBIT, TOTALCREDIT, ENDDEBIT, ENDCREDIT)
                        VALUES (:TARGET, :FIRSTDAY, :ACCT, :UNIT, 0, 0, :TD, :TC,
                                IIF(:DEBITSIDE = 1, :TD - :TC, 0), IIF(:DEBITSIDE = 1, 0, :TC - :TD));
            END
            ELSE
            BEGIN
                UPDATE SLSUMMARY SET TOTALDEBIT = COALESCE(TOTALDEBIT, 0) + :TD,
                                     TOTALCREDIT = COALESCE(TOTALCREDIT, 0) + :TC,
                                     ENDDEBIT = IIF(:DEBITSIDE = 1, COALESCE(BEGINDEBIT, 0) + COALESCE(TOTALDEBIT, 0)
                                         + :TD - COALESCE(BEGINCREDIT, 0) - COALESCE(TOTALCREDIT, 0) - :TC, 0),
                                     ENDCREDIT = IIF(:DEBITSIDE = 1, 0, COALESCE(BEGINCREDIT, 0)
                                         + COALESCE(TOTALCREDIT, 0) + :TC - COALESCE(BEGINDEBIT, 0)
                                         - COALESCE(TOTALDEBIT, 0) - :TD)
                    WHERE FUNDCODE = :TARGET AND STARTDATE = :FIRSTDAY AND ACCTCODE = :ACCT
                      AND SUBACCTCODE IS NOT DISTINCT FROM :SUBACCT AND ECONUNIT = :UNIT;
                IF (ROW_COUNT = 0) THEN
                    INSERT INTO SLSUMMARY (FUNDCODE, STARTDATE, ACCTCODE, SUBACCTCODE, ECONUNIT, BEGINDEBIT,
                                           BEGINCREDIT, TOTALDEBIT, TOTALCREDIT, ENDDEBIT, ENDCREDIT)
                        VALUES (:TARGET, :FIRSTDAY, :ACCT, :SUBACCT, :UNIT, 0, 0, :TD, :TC,
                                IIF(:DEBITSIDE = 1, :TD - :TC, 0), IIF(:DEBITSIDE = 1, 0, :TC - :TD));
            END
        END
    END
BEGIN
    FUND = TRIM(FUND);

    -- Rows are written only where they change: a row the caller has zeroed already is not zeroed again.
    UPDATE GLSUMMARY SET TOTALDEBIT = 0, TOTALCREDIT = 0
        WHERE FUNDCODE = :FUND AND STARTDATE = :FIRSTDAY
          AND (TOTALDEBIT IS DISTINCT FROM 0 OR TOTALCREDIT IS DISTINCT FROM 0);
    UPDATE SLSUMMARY SET TOTALDEBIT = 0, TOTALCREDIT = 0
        WHERE FUNDCODE = :FUND AND STARTDATE = :FIRSTDAY
          AND (TOTALDEBIT IS DISTINCT FROM 0 OR TOTALCREDIT IS DISTINCT FROM 0);

    IF (FUND = '30000') THEN
    BEGIN
        -- Every trust fund: the codes "300" + two letters or digits all sort between these bounds. Each next
        -- code is one step along the fund-and-date index, not a read of every trust voucher.
        SOURCEFUND = '30000';
        WHILE (1 = 1) DO
        BEGIN
            NEXTFUND = NULL;
            SELECT FIRST 1 FUNDCODE FROM JEVH
             WHERE FUNDCODE > :SOURCEFUND AND FUNDCODE < '301'
              PLAN (JEVH ORDER JEVH_FUND_DATE)
             ORDER BY FUNDCODE
              INTO :NEXTFUND;
            IF (NEXTFUND IS NULL) THEN LEAVE;
            SOURCEFUND = TRIM(NEXTFUND);
            EXECUTE PROCEDURE ADDMOVEMENTS(FUND, SOURCEFUND, FIRSTDAY, LASTDAY + 1);
        END
    END
    ELSE
        EXECUTE PROCEDURE ADDMOVEMENTS(FUND, FUND, FIRSTDAY, LASTDAY + 1);

    -- The end balances of the rows without movements (zero totals); the others were written with their totals.
    UPDATE GLSUMMARY G SET
        ENDDEBIT = IIF((SELECT FIRST 1 TRIM(C.DC) FROM CHART C WHERE C.ACCTCODE = G.ACCTCODE) = 'D',
                       COALESCE(G.BEGINDEBIT, 0) + COALESCE(G.TOTALDEBIT, 0)
                       - COALESCE(G.BEGINCREDIT, 0) - COALESCE(G.TOTALCREDIT, 0), 0),
        ENDCREDIT = IIF((SELECT FIRST 1 TRIM(C.DC) FROM CHART C WHERE C.ACCTCODE = G.ACCTCODE) = 'D', 0,
                        COALESCE(G.BEGINCREDIT, 0) + COALESCE(G.TOTALCREDIT, 0)
                        - COALESCE(G.BEGINDEBIT, 0) - COALESCE(G.TOTALDEBIT, 0))
        WHERE G.FUNDCODE = :FUND AND G.STARTDATE = :FIRSTDAY AND G.TOTALDEBIT = 0 AND G.TOTALCREDIT = 0;
    UPDATE SLSUMMARY S SET
        ENDDEBIT = IIF((SELECT FIRST 1 TRIM(C.DC) FROM CHART C WHERE C.ACCTCODE = S.ACCTCODE) = 'D',
                       COALESCE(S.BEGINDEBIT, 0) + COALESCE(S.TOTALDEBIT, 0)
                       - COALESCE(S.BEGINCREDIT, 0) - COALESCE(S.TOTALCREDIT, 0), 0),
        ENDCREDIT = IIF((SELECT FIRST 1 TRIM(C.DC) FROM CHART C WHERE C.ACCTCODE = S.ACCTCODE) = 'D', 0,
                        COALESCE(S.BEGINCREDIT, 0) + COALESCE(S.TOTALCREDIT, 0)
                        - COALESCE(S.BEGINDEBIT, 0) - COALESCE(S.TOTALDEBIT, 0))
        WHERE S.FUNDCODE = :FUND AND S.STARTDATE = :FIRSTDAY AND S.TOTALDEBIT = 0 AND S.TOTALCREDIT = 0;
END^

-- CARRYBALANCE(fund, next month's first day, this month's first day): the end balances of the fund's rows
-- dated this month's first day become the beginning balances of its rows dated the next month's first day
-- (updated, or inserted with zero totals); the next month's end balances follow. Each carried row is written
-- once, its end balance with its beginning; the next month's rows that nothing was carried into only get
-- their end balances recomputed (a next month that had no rows has none of them).
CREATE PROCEDURE CARRYBALANCE (FUND VARCHAR(15), NEXTSTART DATE, FIRSTDAY DATE)
AS
    DECLARE VARIABLE ACCT CHAR(20);
    DECLARE VARIABLE SUBACCT CHAR(20);
    DECLARE VARIABLE UNIT CHAR(15);
    DECLARE VARIABLE ED NUMERIC(18,2);
    DECLARE VARIABLE EC NUMERIC(18,2);
    DECLARE VARIABLE DEBITSIDE SMALLINT;
    DECLARE VARIABLE GLHADROWS SMALLINT;
    DECLARE VARIABLE SLHADROWS SMALLINT;
BEGIN
    FUND = TRIM(FUND);
    -- A next month without rows before (the month is first closed) holds only carried rows afterwards.
    GLHADROWS = IIF(EXISTS (SELECT 1 FROM GLSUMMARY WHERE FUNDCODE = :FUND AND STARTDATE = :NEXTSTART), 1, 0);
    SLHADROWS = IIF(EXISTS (SELECT 1 FROM SLSUMMARY WHERE FUNDCODE = :FUND AND STARTDATE = :NEXTSTART), 1, 0);

    IF (GLHADROWS = 0) THEN
        -- Every row is new: one insert of them all.
        INSERT INTO GLSUMMARY (FUNDCODE, STARTDATE, ACCTCODE, ECONUNIT, BEGINDEBIT, BEGINCREDIT,
                               TOTALDEBIT, TOTALCREDIT, ENDDEBIT, ENDCREDIT)
            SELECT :FUND, :NEXTSTART, P.ACCTCODE, P.ECONUNIT, P.ED, P.EC, 0, 0,
                   IIF(P.DC = 'D', P.ED - P.EC, 0), IIF(P.DC = 'D', 0, P.EC - P.ED)
              FROM (SELECT G.ACCTCODE, G.ECONUNIT, COALESCE(G.ENDDEBIT, 0) AS ED, COALESCE(G.ENDCREDIT, 0) AS EC,
                           (SELECT FIRST 1 TRIM(C.DC) FROM CHART C WHERE C.ACCTCODE = G.ACCTCODE) AS DC
                      FROM GLSUMMARY G
                     WHERE G.FUNDCODE = :FUND AND G.STARTDATE = :FIRSTDAY) P;
    ELSE
    FOR SELECT G.ACCTCODE, G.ECONUNIT, COALESCE(G.ENDDEBIT, 0), COALESCE(G.ENDCREDIT, 0),
               IIF((SELECT FIRST 1 TRIM(C.DC) FROM CHART C WHERE C.ACCTCODE = G.ACCTCODE) = 'D', 1, 0)
          FROM GLSUMMARY G
         WHERE G.FUNDCODE = :FUND AND G.STARTDATE = :FIRSTDAY
          INTO :ACCT, :UNIT, :ED, :EC, :DEBITSIDE
    DO
    BEGIN
        UPDATE GLSUMMARY SET BEGINDEBIT = :ED, BEGINCREDIT = :EC,
            ENDDEBIT = IIF(:DEBITSIDE = 1, :ED + COALESCE(TOTALDEBIT, 0) - :EC - COALESCE(TOTALCREDIT, 0), 0),
            ENDCREDIT = IIF(:DEBITSIDE = 1, 0, :EC + COALESCE(TOTALCREDIT, 0) - :ED - COALESCE(TOTALDEBIT, 0))
            WHERE FUNDCODE = :FUND AND STARTDATE = :NEXTSTART AND ACCTCODE = :ACCT AND ECONUNIT = :UNIT;
        IF (ROW_COUNT = 0) THEN
            INSERT INTO GLSUMMARY (FUNDCODE, STARTDATE, ACCTCODE, ECONUNIT, BEGINDEBIT, BEGINCREDIT,
                                   TOTALDEBIT, TOTALCREDIT, ENDDEBIT, ENDCREDIT)
                VALUES (:FUND, :NEXTSTART, :ACCT, :UNIT, :ED, :EC, 0, 0,
                        IIF(:DEBITSIDE = 1, :ED - :EC, 0), IIF(:DEBITSIDE = 1, 0, :EC - :ED));
    END

    IF (SLHADROWS = 0) THEN
        INSERT INTO SLSUMMARY (FUNDCODE, STARTDATE, ACCTCODE, SUBACCTCODE, ECONUNIT, BEGINDEBIT, BEGINCREDIT,
                               TOTALDEBIT, TOTALCREDIT, ENDDEBIT, ENDCREDIT)
            SELECT :FUND, :NEXTSTART, P.ACCTCODE, P.SUBACCTCODE, P.ECONUNIT, P.ED, P.EC, 0, 0,
                   IIF(P.DC = 'D', P.ED - P.EC, 0), IIF(P.DC = 'D', 0, P.EC - P.ED)
              FROM (SELECT S.ACCTCODE, S.SUBACCTCODE, S.ECONUNIT, S.ED, S.EC,
                           (SELECT FIRST 1 TRIM(C.DC) FROM CHART C WHERE C.ACCTCODE = S.ACCTCODE) AS DC
                      FROM (SELECT ACCTCODE, SUBACCTCODE, ECONUNIT, COALESCE(SUM(ENDDEBIT), 0) AS ED,
                                   COALESCE(SUM(ENDCREDIT), 0) AS EC
                              FROM SLSUMMARY
                             WHERE FUNDCODE = :FUND AND STARTDATE = :FIRSTDAY
                             GROUP BY ACCTCODE, SUBACCTCODE, ECONUNIT) S) P;
    ELSE
    FOR SELECT ACCTCODE, SUBACCTCODE, ECONUNIT, COALESCE(SUM(ENDDEBIT), 0), COALESCE(SUM(ENDCREDIT), 0)
          FROM SLSUMMARY
         WHERE FUNDCODE = :FUND AND STARTDATE = :FIRSTDAY
         GROUP BY ACCTCODE, SUBACCTCODE, ECONUNIT
          INTO :ACCT, :SUBACCT, :UNIT, :ED, :EC
    DO
    BEGIN
        DEBITSIDE = IIF((SELECT FIRST 1 TRIM(C.DC) FROM CHART C WHERE C.ACCTCODE = :ACCT) = 'D', 1, 0);
        UPDATE SLSUMMARY SET BEGINDEBIT = :ED, BEGINCREDIT = :EC,
            ENDDEBIT = IIF(:DEBITSIDE = 1, :ED + COALESCE(TOTALDEBIT, 0) - :EC - COALESCE(TOTALCREDIT, 0), 0),
            ENDCREDIT = IIF(:DEBITSIDE = 1, 0, :EC + COALESCE(TOTALCREDIT, 0) - :ED - COALESCE(TOTALDEBIT, 0))
            WHERE FUNDCODE = :FUND AND STARTDATE = :NEXTSTART AND ACCTCODE IS NOT DISTINCT FROM :ACCT
              AND SUBACCTCODE IS NOT DISTINCT FROM :SUBACCT AND ECONUNIT IS NOT DISTINCT FROM :UNIT;
        IF (ROW_COUNT = 0) THEN
            INSERT INTO SLSUMMARY (FUNDCODE, STARTDATE, ACCTCODE, SUBACCTCODE, ECONUNIT, BEGINDEBIT, BEGINCREDIT,
                                   TOTALDEBIT, TOTALCREDIT, ENDDEBIT, ENDCREDIT)
                VALUES (:FUND, :NEXTSTART, :ACCT, :SUBACCT, :UNIT, :ED, :EC, 0, 0,
                        IIF(:DEBITSIDE = 1, :ED - :EC, 0), IIF(:DEBITSIDE = 1, 0, :EC - :ED));
    END

    IF (GLHADROWS = 1) THEN
        UPDATE GLSUMMARY G SET
            ENDDEBIT = IIF((SELECT FIRST 1 TRIM(C.DC) FROM CHART C WHERE C.ACCTCODE = G.ACCTCODE) = 'D',
                           COALESCE(G.BEGINDEBIT, 0) + COALESCE(G.TOTALDEBIT, 0)
                           - COALESCE(G.BEGINCREDIT, 0) - COALESCE(G.TOTALCREDIT, 0), 0),
            ENDCREDIT = IIF((SELECT FIRST 1 TRIM(C.DC) FROM CHART C WHERE C.ACCTCODE = G.ACCTCODE) = 'D', 0,
                            COALESCE(G.BEGINCREDIT, 0) + COALESCE(G.TOTALCREDIT, 0)
                            - COALESCE(G.BEGINDEBIT, 0) - COALESCE(G.TOTALDEBIT, 0))
            WHERE G.FUNDCODE = :FUND AND G.STARTDATE = :NEXTSTART
              AND NOT EXISTS (SELECT 1 FROM GLSUMMARY P
                               WHERE P.FUNDCODE = :FUND AND P.STARTDATE = :FIRSTDAY
                                 AND P.ACCTCODE = G.ACCTCODE AND P.ECONUNIT = G.ECONUNIT);
    IF (SLHADROWS = 1) THEN
        UPDATE SLSUMMARY S SET
            ENDDEBIT = IIF((SELECT FIRST 1 TRIM(C.DC) FROM CHART C WHERE C.ACCTCODE = S.ACCTCODE) = 'D',
                           COALESCE(S.BEGINDEBIT, 0) + COALESCE(S.TOTALDEBIT, 0)
                           - COALESCE(S.BEGINCREDIT, 0) - COALESCE(S.TOTALCREDIT, 0), 0),
            ENDCREDIT = IIF((SELECT FIRST 1 TRIM(C.DC) FROM CHART C WHERE C.ACCTCODE = S.ACCTCODE) = 'D', 0,
                            COALESCE(S.BEGINCREDIT, 0) + COALESCE(S.TOTALCREDIT, 0)
                            - COALESCE(S.BEGINDEBIT, 0) - COALESCE(S.TOTALDEBIT, 0))
            WHERE S.FUNDCODE = :FUND AND S.STARTDATE = :NEXTSTART
              AND NOT EXISTS (SELECT 1 FROM SLSUMMARY P
                               WHERE P.FUNDCODE = :FUND AND P.STARTDATE = :FIRSTDAY
                                 AND P.ACCTCODE IS NOT DISTINCT FROM S.ACCTCODE
                                 AND P.SUBACCTCODE IS NOT DISTINCT FROM S.SUBACCTCODE
                                 AND P.ECONUNIT IS NOT DISTINCT FROM S.ECONUNIT);
END^

SET TERM ; ^
