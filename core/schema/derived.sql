-- Values the database keeps from others, whichever program or statement writes the rows.
--
-- A new database runs this after keys.sql. Every connect runs it again as part of the schema upgrade, each
-- statement in a transaction of its own whose failure is ignored: on a current database every statement fails
-- or changes nothing.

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

-- The dates of a database made before the column, once the triggers above keep every new posting (so that a
-- posting another workstation writes meanwhile is not missed), and before the index that reads them exists:
-- the index is made last, so that a fill that fails is tried again at the next connect.
EXECUTE BLOCK
AS
BEGIN
    IF (NOT EXISTS (SELECT 1 FROM RDB$INDICES WHERE RDB$INDEX_NAME = 'JEVSUBS_ACCT_SUB_DATE')) THEN
        UPDATE JEVSUBS S SET S.JEVDATE = (SELECT FIRST 1 H.JEVDATE FROM JEVH H WHERE H.JEVNUM = S.JEVNUM)
         WHERE S.JEVDATE IS NULL;
END^

SET TERM ; ^

-- One subsidiary's postings of a period, such as a bank's of the year so far.
CREATE INDEX JEVSUBS_ACCT_SUB_DATE ON JEVSUBS (ACCTCODE, SUBACCTCODE, JEVDATE);
