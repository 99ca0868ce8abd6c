-- Keys several workstations rely on: a voucher number names one header only, across JEVH and TMPJEVH; a
-- CONFIG name, an account code, and the key of each master table (a code, or the name where the name is the
-- key) name one row.
--
-- A new database runs this after vantor.sql. Every connect runs it again as part of the schema upgrade, each
-- statement in a transaction of its own whose failure is ignored: on a current database every statement fails
-- or changes nothing; on an older one the keys arrive, except where the rows already break them (a unique key
-- over duplicate rows fails, and the table stays as it is).

-- Every header's number, whichever of JEVH and TMPJEVH holds it. The triggers below keep it; its primary key
-- refuses a second header with a number on file, also when two workstations save the same number at once (the
-- second waits for the first and then meets the key).
CREATE TABLE JEVNUMS (
    JEVNUM  CHAR(30) NOT NULL,
    CONSTRAINT PK_JEVNUMS PRIMARY KEY (JEVNUM)
);

SET TERM ^ ;

-- The numbers of a database made before the key, once, before the triggers exist. Fails as a whole when the
-- headers repeat a number.
EXECUTE BLOCK
AS
BEGIN
    IF (NOT EXISTS (SELECT 1 FROM RDB$TRIGGERS WHERE RDB$TRIGGER_NAME = 'JEVH_JEVNUM_KEY')) THEN
        INSERT INTO JEVNUMS (JEVNUM)
            SELECT JEVNUM FROM JEVH WHERE JEVNUM IS NOT NULL
            UNION ALL
            SELECT JEVNUM FROM TMPJEVH WHERE JEVNUM IS NOT NULL;
END^

-- A header's number changed from OLDNUM to NEWNUM (NULL: none, as before an insert or after a delete). The new
-- number enters the key, refused when another header holds it; the old one leaves it when no header holds it
-- any more (an older database may hold it in both tables).
CREATE PROCEDURE JEVNUMS_KEEP (OLDNUM CHAR(30), NEWNUM CHAR(30))
AS
BEGIN
    IF (OLDNUM IS NOT NULL AND OLDNUM IS DISTINCT FROM NEWNUM) THEN
        DELETE FROM JEVNUMS K WHERE K.JEVNUM = :OLDNUM
            AND NOT EXISTS (SELECT 1 FROM JEVH H WHERE H.JEVNUM = :OLDNUM)
            AND NOT EXISTS (SELECT 1 FROM TMPJEVH P WHERE P.JEVNUM = :OLDNUM);
    IF (NEWNUM IS NOT NULL AND NEWNUM IS DISTINCT FROM OLDNUM) THEN
        INSERT INTO JEVNUMS (JEVNUM) VALUES (:NEWNUM);
END^

CREATE TRIGGER JEVH_JEVNUM_KEY FOR JEVH ACTIVE AFTER INSERT OR UPDATE OR DELETE POSITION 0
AS
BEGIN
    EXECUTE PROCEDURE JEVNUMS_KEEP(IIF(INSERTING, NULL, OLD.JEVNUM), IIF(DELETING, NULL, NEW.JEVNUM));
END^

CREATE TRIGGER TMPJEVH_JEVNUM_KEY FOR TMPJEVH ACTIVE AFTER INSERT OR UPDATE OR DELETE POSITION 0
AS
BEGIN
    EXECUTE PROCEDURE JEVNUMS_KEEP(IIF(INSERTING, NULL, OLD.JEVNUM), IIF(DELETING, NULL, NEW.JEVNUM));
END^

SET TERM ; ^

ALTER TABLE CONFIG ADD CONSTRAINT UQ_CONFIG_PARAMNAME UNIQUE (PARAMNAME);
ALTER TABLE CHART ADD CONSTRAINT UQ_CHART_ACCTCODE UNIQUE (ACCTCODE);
-- One monthly cash-flow summary per fund and month: its writer updates that row, else inserts it.
ALTER TABLE CFSUMMARY ADD CONSTRAINT UQ_CFSUMMARY UNIQUE (FUNDCODE, STARTDATE);

-- The master windows' tables: two workstations adding the same code or name at once cannot both succeed.
ALTER TABLE ECONUNITS ADD CONSTRAINT UQ_ECONUNITS UNIQUE (CODE);
ALTER TABLE COSTCENTER ADD CONSTRAINT UQ_COSTCENTER UNIQUE (CENTERCODE);
ALTER TABLE PAYEE ADD CONSTRAINT UQ_PAYEE UNIQUE (NAME);
ALTER TABLE PAYOR ADD CONSTRAINT UQ_PAYOR UNIQUE (NAME);
ALTER TABLE PERSONNEL ADD CONSTRAINT UQ_PERSONNEL UNIQUE (EMPCODE);
ALTER TABLE BANKS ADD CONSTRAINT UQ_BANKS UNIQUE (CODE);
-- A check purpose is offered once, also when two workstations keep the same new purpose at the same moment.
ALTER TABLE CHECKPURPOSE ADD CONSTRAINT UQ_CHECKPURPOSE UNIQUE (PURPOSE);

-- One subsidiary opening per fund, start date, account, subsidiary and unit: a save replaces it, and two
-- workstations saving it at once cannot make it twice. The upgrade merges the repeated rows of an older
-- database into one first (MergeRepeatedOpenings).
ALTER TABLE SLSUMMARY ADD CONSTRAINT UQ_SLSUMMARY UNIQUE (FUNDCODE, STARTDATE, ACCTCODE, SUBACCTCODE, ECONUNIT);

-- A template number names one template, also when two workstations save a template at the same moment.
ALTER TABLE TMPLH ADD CONSTRAINT UQ_TMPLH_IDNUM UNIQUE (IDNUM);
-- A template's accounts are read and replaced by its number.
CREATE INDEX TMPLD_IDNUM ON TMPLD (IDNUM);

-- One line per number in a year's report of revenues and receipts: two workstations saving the same year at
-- once cannot leave two sets of lines.
ALTER TABLE RRR ADD CONSTRAINT UQ_RRR_LINE UNIQUE (YY, LINENUM);

-- One override mark per fund, month and unit, also when two workstations save the same override at once.
ALTER TABLE TBOVERRIDE ADD CONSTRAINT UQ_TBOVERRIDE UNIQUE (FUNDCODE, STARTDATE, ECONUNIT);
