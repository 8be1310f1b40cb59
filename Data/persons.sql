-- Schema of the demo's persons table. The declared column types carry the field kinds that the
-- dataset layer reads back (see docs/datasets.md); "ID" numbers new rows itself.
CREATE TABLE "Persons" (
  "ID" AUTOINC NOT NULL UNIQUE,
  "FIRSTNAME" VARCHAR(50),
  "SECONDNAME" VARCHAR(50),
  "GENDER" BOOLEAN,
  "BIRTHNAME" VARCHAR(50),
  "DATEOFBIRTH" DATETIME,
  "BIRTHCOUNTRY" INTEGER,
  "LOCATIONOFBIRTH" VARCHAR(50),
  "BIOGRAPHY" MEMO TEXT,
  "NICKNAME" VARCHAR(50)
);
