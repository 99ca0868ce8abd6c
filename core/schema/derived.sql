-- Values the database keeps from others, whichever program or statement writes the rows.
--
-- A new database runs this after keys.sql. Every connect runs it again as part of the schema upgrade, each
-- statement in a transaction of its own. A CREATE TRIGGER fails on a current database, and that failure is
-- ignored. An EXECUTE BLOCK fills the rows of a database made before its columns and then makes the index
-- that reads them, in one transaction: it does its work once (while the index is missing) and changes nothing
-- afterwards, so its failure is real and the upgrade reports it; the database then stays as it was and the
-- next connect tries again. The triggers come first, so that a row another workstation writes during the fill
-- is not missed.

SET TERM ^ ;

-- JEVSUBS.JEVDATE: the date of the approved header of the posting's number. A posting written before its
-- header (or under a pending one) waits with NULL until the header reaches JEVH; a header whose date or number
-- changes carries the date to its postings.
CREATE TRIGGER JEVSUBS_JEVDATE FOR JEVSUBS ACTIVE BEFORE INSERT OR UPDATE POSITION 0
AS
BEGIN
    NEW.JEVDATE = (SELECT FIRST 1 H.JEVDATE FROM JEVH H WHERE H.JEVNUM = NEW.JEVNUM);
END^

CREATE TRIGGER JEVH_JEVSUBS_DATE FOR JEVH ACTIVE AFTER INSERT OR UPDATE OR DELETE POSITION 1
AS
BEGIN
    IF (DELETING OR UPDATING) THEN
        IF (DELETING OR NEW.JEVNUM IS DISTINCT FROM OLD.JEVNUM) THEN
            UPDATE JEVSUBS S SET S.JEVDATE = NULL WHERE S.JEVNUM = OLD.JEVNUM AND S.JEVDATE IS NOT NULL;
    IF (INSERTING OR UPDATING) THEN
        IF (INSERTING OR NEW.JEVNUM IS DISTINCT FROM OLD.JEVNUM OR NEW.JEVDATE IS DISTINCT FROM OLD.JEVDATE) THEN
            UPDATE JEVSUBS S SET S.JEVDATE = NEW.JEVDATE
             WHERE S.JEVNUM = NEW.JEVNUM AND S.JEVDATE IS DISTINCT FROM NEW.JEVDATE;
END^

-- JEVSUBS.FUNDCODE and ECONUNIT, JEVD.JEVDATE and FUNDCODE, JEVSUBS2.JEVDATE: the same header's values. A
-- row takes them from its header when it is written or moved to another number; the header hands changed
-- values to its rows; a header that leaves JEVH (deleted, renumbered, sent back to pending) clears them.
CREATE TRIGGER JEVSUBS_FUND_UNIT FOR JEVSUBS ACTIVE BEFORE INSERT OR UPDATE POSITION 1
AS
BEGIN
    IF (INSERTING OR NEW.JEVNUM IS DISTINCT FROM OLD.JEVNUM) THEN
    BEGIN
        NEW.FUNDCODE = NULL;
        NEW.ECONUNIT = NULL;
        SELECT FIRST 1 H.FUNDCODE, H.ECONUNIT FROM JEVH H WHERE H.JEVNUM = NEW.JEVNUM
          INTO NEW.FUNDCODE, NEW.ECONUNIT;
    END
END^

CREATE TRIGGER JEVH_JEVSUBS_FUND_UNIT FOR JEVH ACTIVE AFTER INSERT OR UPDATE OR DELETE POSITION 2
AS
BEGIN
    IF (DELETING OR UPDATING) THEN
        IF (DELETING OR NEW.JEVNUM IS DISTINCT FROM OLD.JEVNUM) THEN
            UPDATE JEVSUBS S SET S.FUNDCODE = NULL, S.ECONUNIT = NULL
             WHERE S.JEVNUM = OLD.JEVNUM AND (S.FUNDCODE IS NOT NULL OR S.ECONUNIT IS NOT NULL);
    IF (INSERTING OR UPDATING) THEN
        IF (INSERTING OR NEW.JEVNUM IS DISTINCT FROM OLD.JEVNUM OR NEW.FUNDCODE IS DISTINCT FROM OLD.FUNDCODE
            OR NEW.ECONUNIT IS DISTINCT FROM OLD.ECONUNIT) THEN
            UPDATE JEVSUBS S SET S.FUNDCODE = NEW.FUNDCODE, S.ECONUNIT = NEW.ECONUNIT
             WHERE S.JEVNUM = NEW.JEVNUM
               AND (S.FUNDCODE IS DISTINCT FROM NEW.FUNDCODE OR S.ECONUNIT IS DISTINCT FROM NEW.ECONUNIT);
END^

CREATE TRIGGER JEVD_DATE_FUND FOR JEVD ACTIVE BEFORE INSERT OR UPDATE POSITION 0
AS
BEGIN
    IF (INSERTING OR NEW.JEVNUM IS DISTINCT FROM OLD.JEVNUM) THEN
    BEGIN
        NEW.JEVDATE = NULL;
        NEW.FUNDCODE = NULL;
        SELECT FIRST 1 H.JEVDATE, H.FUNDCODE FROM JEVH H WHERE H.JEVNUM = NEW.JEVNUM
          INTO NEW.JEVDATE, NEW.FUNDCODE;
    END
END^

CREATE TRIGGER JEVH_JEVD_DATE_FUND FOR JEVH ACTIVE AFTER INSERT OR UPDATE OR DELETE POSITION 3
AS
BEGIN
    IF (DELETING OR UPDATING) THEN
        IF (DELETING OR NEW.JEVNUM IS DISTINCT FROM OLD.JEVNUM) THEN
            UPDATE JEVD D SET D.JEVDATE = NULL, D.FUNDCODE = NULL
             WHERE D.JEVNUM = OLD.JEVNUM AND (D.JEVDATE IS NOT NULL OR D.FUNDCODE IS NOT NULL);
    IF (INSERTING OR UPDATING) THEN
        IF (INSERTING OR NEW.JEVNUM IS DISTINCT FROM OLD.JEVNUM OR NEW.JEVDATE IS DISTINCT FROM OLD.JEVDATE
            OR NEW.FUNDCODE IS DISTINCT FROM OLD.FUNDCODE) THEN
            UPDATE JEVD D SET D.JEVDATE = NEW.JEVDATE, D.FUNDCODE = NEW.FUNDCODE
             WHERE D.JEVNUM = NEW.JEVNUM
               AND (D.JEVDATE IS DISTINCT FROM NEW.JEVDATE OR D.FUNDCODE IS DISTINCT FROM NEW.FUNDCODE);
END^

CREATE TRIGGER JEVSUBS2_JEVDATE FOR JEVSUBS2 ACTIVE BEFORE INSERT OR UPDATE POSITION 0
AS
BEGIN
    IF (INSERTING OR NEW.JEVNUM IS DISTINCT FROM OLD.JEVNUM) THEN
        NEW.JEVDATE = (SELECT FIRST 1 H.JEVDATE FROM JEVH H WHERE H.JEVNUM = NEW.JEVNUM);
END^

CREATE TRIGGER JEVH_JEVSUBS2_DATE FOR JEVH ACTIVE AFTER INSERT OR UPDATE OR DELETE POSITION 4
AS
BEGIN
    IF (DELETING OR UPDATING) THEN
        IF (DELETING OR NEW.JEVNUM IS DISTINCT FROM OLD.JEVNUM) THEN
            UPDATE JEVSUBS2 S SET S.JEVDATE = NULL WHERE S.JEVNUM = OLD.JEVNUM AND S.JEVDATE IS NOT NULL;
    IF (INSERTING OR UPDATING) THEN
        IF (INSERTING OR NEW.JEVNUM IS DISTINCT FROM OLD.JEVNUM OR NEW.JEVDATE IS DISTINCT FROM OLD.JEVDATE) THEN
            UPDATE JEVSUBS2 S SET S.JEVDATE = NEW.JEVDATE
             WHERE S.JEVNUM = NEW.JEVNUM AND S.JEVDATE IS DISTINCT FROM NEW.JEVDATE;
END^

-- The fills of a database made before the columns, each with the index that reads them: one subsidiary's
-- postings of a period, such as a bank's of the year so far.
EXECUTE BLOCK
AS
BEGIN
    IF (NOT EXISTS (SELECT 1 FROM RDB$INDICES WHERE RDB$INDEX_NAME = 'JEVSUBS_ACCT_SUB_DATE')) THEN
    BEGIN
        UPDATE JEVSUBS S SET S.JEVDATE = (SELECT FIRST 1 H.JEVDATE FROM JEVH H WHERE H.JEVNUM = S.JEVNUM)
         WHERE S.JEVDATE IS NULL;
        EXECUTE STATEMENT 'CREATE INDEX JEVSUBS_ACCT_SUB_DATE ON JEVSUBS (ACCTCODE, SUBACCTCODE, JEVDATE)';
    END
END^

-- Every subsidiary posting of one account in a period (the general ledger's subsidiary list), and the fund
-- and unit the overdraft check tests. Driven by the headers: each one's postings are reached by number.
EXECUTE BLOCK
AS
DECLARE NUM CHAR(30);
DECLARE FUND CHAR(15);
DECLARE UNIT CHAR(15);
BEGIN
    IF (NOT EXISTS (SELECT 1 FROM RDB$INDICES WHERE RDB$INDEX_NAME = 'JEVSUBS_ACCT_DATE')) THEN
    BEGIN
        FOR SELECT H.JEVNUM, H.FUNDCODE, H.ECONUNIT FROM JEVH H WHERE H.JEVNUM IS NOT NULL
            INTO :NUM, :FUND, :UNIT
        DO
            UPDATE JEVSUBS S SET S.FUNDCODE = :FUND, S.ECONUNIT = :UNIT
             WHERE S.JEVNUM = :NUM
               AND (S.FUNDCODE IS DISTINCT FROM :FUND OR S.ECONUNIT IS DISTINCT FROM :UNIT);
        EXECUTE STATEMENT 'CREATE INDEX JEVSUBS_ACCT_DATE ON JEVSUBS (ACCTCODE, JEVDATE)';
    END
END^

-- One account's lines of a period: every ledger, journal ledger and ledger workbook.
EXECUTE BLOCK
AS
DECLARE NUM CHAR(30);
DECLARE POSTED TIMESTAMP;
DECLARE FUND CHAR(15);
BEGIN
    IF (NOT EXISTS (SELECT 1 FROM RDB$INDICES WHERE RDB$INDEX_NAME = 'JEVD_ACCT_DATE')) THEN
    BEGIN
        FOR SELECT H.JEVNUM, H.JEVDATE, H.FUNDCODE FROM JEVH H WHERE H.JEVNUM IS NOT NULL
            INTO :NUM, :POSTED, :FUND
        DO
            UPDATE JEVD D SET D.JEVDATE = :POSTED, D.FUNDCODE = :FUND
             WHERE D.JEVNUM = :NUM AND (D.JEVDATE IS DISTINCT FROM :POSTED OR D.FUNDCODE IS DISTINCT FROM :FUND);
        EXECUTE STATEMENT 'CREATE INDEX JEVD_ACCT_DATE ON JEVD (ACCTCODE, JEVDATE)';
    END
END^

-- One subsidiary's level-2 postings of a period.
EXECUTE BLOCK
AS
DECLARE NUM CHAR(30);
DECLARE POSTED TIMESTAMP;
BEGIN
    IF (NOT EXISTS (SELECT 1 FROM RDB$INDICES WHERE RDB$INDEX_NAME = 'JEVSUBS2_ACCT_SUB_DATE')) THEN
    BEGIN
        FOR SELECT H.JEVNUM, H.JEVDATE FROM JEVH H WHERE H.JEVNUM IS NOT NULL INTO :NUM, :POSTED
        DO
            UPDATE JEVSUBS2 S SET S.JEVDATE = :POSTED
             WHERE S.JEVNUM = :NUM AND S.JEVDATE IS DISTINCT FROM :POSTED;
        EXECUTE STATEMENT 'CREATE INDEX JEVSUBS2_ACCT_SUB_DATE ON JEVSUBS2 (ACCTCODE, SUBACCTCODE, JEVDATE)';
    END
END^

-- JEVSUBS_MONTHS: month totals of the subsidiary postings that carry a date, fund and unit (JEVSUBS rows
-- under an approved header), written by the trigger JEVSUBS_MONTH_TOTALS below in the transaction that
-- changes the postings. A database made before it gets the table here (the statement fails, unheeded, on a
-- current one). Rows are only added, never shared: each transaction adds to its own row of a group and month
-- (WRITER), so concurrent saves never wait on one another; a group and month is the sum of its rows. Once a
-- group and month holds many rows they are folded into one in a transaction of their own. The cash overdraft
-- check sums the months before the voucher's month here and reads only that month's postings.
CREATE TABLE JEVSUBS_MONTHS (
    ACCTCODE     CHAR(20) NOT NULL,
    SUBACCTCODE  CHAR(20) NOT NULL,
    FUNDCODE     CHAR(15) NOT NULL,
    ECONUNIT     CHAR(15),
    MONTHSTART   DATE NOT NULL,
    DEBIT        NUMERIC(18,2) NOT NULL,
    CREDIT       NUMERIC(18,2) NOT NULL,
    WRITER       BIGINT NOT NULL
)^

-- JEVSUBS_MONTH_TOTALS: what each change of a posting adds to its month, for postings that carry a date, fund and
-- unit (the row as it was is taken away, the row as it is added), written in the transaction of the change.
-- A transaction adds to its own row of a group and month (WRITER), so two workstations saving at once never
-- touch one row. When a group and month holds many rows, those of committed transactions are folded into one
-- in a transaction of their own; one that meets another fold at the same time leaves the rows as they are.
-- Comes after the fills of JEVSUBS above, so that they do not run it row by row.
CREATE TRIGGER JEVSUBS_MONTH_TOTALS FOR JEVSUBS ACTIVE AFTER INSERT OR UPDATE OR DELETE POSITION 10
AS
    DECLARE PROCEDURE ADDTOMONTH (ACCT CHAR(20), SUB CHAR(20), FUND CHAR(15), UNIT CHAR(15), POSTED TIMESTAMP,
                                  DEBIT NUMERIC(18,2), CREDIT NUMERIC(18,2))
    AS
        DECLARE FIRSTDAY DATE;
        DECLARE WRITER BIGINT;
        DECLARE KEPT INTEGER;
        DECLARE D NUMERIC(18,2);
        DECLARE C NUMERIC(18,2);
        DECLARE TD NUMERIC(18,2);
        DECLARE TC NUMERIC(18,2);
    BEGIN
        IF (ACCT IS NULL OR SUB IS NULL OR FUND IS NULL OR POSTED IS NULL) THEN EXIT;
        IF (DEBIT = 0 AND CREDIT = 0) THEN EXIT;
        FIRSTDAY = DATEADD(1 - EXTRACT(DAY FROM POSTED) DAY TO CAST(POSTED AS DATE));
        WRITER = CURRENT_TRANSACTION;
        UPDATE JEVSUBS_MONTHS M SET M.DEBIT = M.DEBIT + :DEBIT, M.CREDIT = M.CREDIT + :CREDIT
         WHERE M.ACCTCODE = :ACCT AND M.SUBACCTCODE = :SUB AND M.FUNDCODE = :FUND AND M.MONTHSTART = :FIRSTDAY
           AND M.ECONUNIT IS NOT DISTINCT FROM :UNIT AND M.WRITER = :WRITER;
        IF (ROW_COUNT > 0) THEN EXIT;
        INSERT INTO JEVSUBS_MONTHS (ACCTCODE, SUBACCTCODE, FUNDCODE, ECONUNIT, MONTHSTART, DEBIT, CREDIT, WRITER)
            VALUES (:ACCT, :SUB, :FUND, :UNIT, :FIRSTDAY, :DEBIT, :CREDIT, :WRITER);
        SELECT COUNT(*) FROM (SELECT FIRST 32 1 AS ONE FROM JEVSUBS_MONTHS M
                               WHERE M.ACCTCODE = :ACCT AND M.SUBACCTCODE = :SUB AND M.FUNDCODE = :FUND
                                 AND M.MONTHSTART = :FIRSTDAY AND M.ECONUNIT IS NOT DISTINCT FROM :UNIT)
          INTO :KEPT;
        IF (KEPT < 32) THEN EXIT;
        BEGIN
            IN AUTONOMOUS TRANSACTION DO
            BEGIN
                TD = 0;
                TC = 0;
                FOR SELECT M.DEBIT, M.CREDIT FROM JEVSUBS_MONTHS M
                     WHERE M.ACCTCODE = :ACCT AND M.SUBACCTCODE = :SUB AND M.FUNDCODE = :FUND
                       AND M.MONTHSTART = :FIRSTDAY AND M.ECONUNIT IS NOT DISTINCT FROM :UNIT
                      INTO :D, :C AS CURSOR FOLDED
                DO
                BEGIN
                    DELETE FROM JEVSUBS_MONTHS WHERE CURRENT OF FOLDED;
                    TD = TD + D;
                    TC = TC + C;
                END
                INSERT INTO JEVSUBS_MONTHS (ACCTCODE, SUBACCTCODE, FUNDCODE, ECONUNIT, MONTHSTART, DEBIT, CREDIT,
                                            WRITER)
                    VALUES (:ACCT, :SUB, :FUND, :UNIT, :FIRSTDAY, :TD, :TC, CURRENT_TRANSACTION);
            END
            -- Rows another fold holds: they stay as they are, still exact, and a later save folds them.
            WHEN ANY DO
            BEGIN
            END
        END
    END
BEGIN
    IF (UPDATING) THEN
        IF (NEW.ACCTCODE IS NOT DISTINCT FROM OLD.ACCTCODE AND NEW.SUBACCTCODE IS NOT DISTINCT FROM OLD.SUBACCTCODE
            AND NEW.FUNDCODE IS NOT DISTINCT FROM OLD.FUNDCODE AND NEW.ECONUNIT IS NOT DISTINCT FROM OLD.ECONUNIT
            AND NEW.JEVDATE IS NOT DISTINCT FROM OLD.JEVDATE AND NEW.DEBIT IS NOT DISTINCT FROM OLD.DEBIT
            AND NEW.CREDIT IS NOT DISTINCT FROM OLD.CREDIT) THEN
            EXIT;
    IF (DELETING OR UPDATING) THEN
        EXECUTE PROCEDURE ADDTOMONTH(OLD.ACCTCODE, OLD.SUBACCTCODE, OLD.FUNDCODE, OLD.ECONUNIT, OLD.JEVDATE,
                                     -COALESCE(OLD.DEBIT, 0), -COALESCE(OLD.CREDIT, 0));
    IF (INSERTING OR UPDATING) THEN
        EXECUTE PROCEDURE ADDTOMONTH(NEW.ACCTCODE, NEW.SUBACCTCODE, NEW.FUNDCODE, NEW.ECONUNIT, NEW.JEVDATE,
                                     COALESCE(NEW.DEBIT, 0), COALESCE(NEW.CREDIT, 0));
END^

-- The month totals of a database made before them: the rows the trigger wrote meanwhile are replaced by the
-- sums of the postings, read in one snapshot with them (the upgrade runs each fill in a snapshot
-- transaction), and then the index that reads one group's months.
EXECUTE BLOCK
AS
BEGIN
    IF (NOT EXISTS (SELECT 1 FROM RDB$INDICES WHERE RDB$INDEX_NAME = 'JEVSUBS_MONTHS_GROUP')) THEN
    BEGIN
        DELETE FROM JEVSUBS_MONTHS;
        INSERT INTO JEVSUBS_MONTHS (ACCTCODE, SUBACCTCODE, FUNDCODE, ECONUNIT, MONTHSTART, DEBIT, CREDIT, WRITER)
            SELECT S.ACCTCODE, S.SUBACCTCODE, S.FUNDCODE, S.ECONUNIT,
                   DATEADD(1 - EXTRACT(DAY FROM S.JEVDATE) DAY TO CAST(S.JEVDATE AS DATE)),
                   COALESCE(SUM(S.DEBIT), 0), COALESCE(SUM(S.CREDIT), 0), CURRENT_TRANSACTION
              FROM JEVSUBS S
             WHERE S.JEVDATE IS NOT NULL AND S.ACCTCODE IS NOT NULL AND S.SUBACCTCODE IS NOT NULL
               AND S.FUNDCODE IS NOT NULL
             GROUP BY 1, 2, 3, 4, 5;
        EXECUTE STATEMENT
            'CREATE INDEX JEVSUBS_MONTHS_GROUP ON JEVSUBS_MONTHS (ACCTCODE, SUBACCTCODE, FUNDCODE, MONTHSTART)';
    END
END^

SET TERM ; ^
