-- Schema of the demo's countries table: the ISO 3166-1 numeric code, alpha-3 code and short name.
CREATE TABLE "Countries" (
  "ID" INTEGER NOT NULL UNIQUE,
  "ACRONYM" VARCHAR(3),
  "NAME" VARCHAR(50)
);
