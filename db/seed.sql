-- Rows of a new database: enough for the first login. scripts/newdb then sets
-- the default account's name and password hash. There is deliberately no KURUM
-- row: with none, the first login asks for the institution.
-- Seeded ids are explicit; each generator is set to the highest seeded id.

-- The default account: full rights. SIFRESI holds a hash prefix that no
-- password verifies against until newdb writes the real hash, so the row cannot
-- be logged into before that.
INSERT INTO KULLANICILAR (ID, ADI, SIFRESI, SUBENO, TAMYETKI,
    CARILERIGOSTER, DEMIRBASGOREBILIR, ETKINLIKGOREBILIR, FATURALARIGOSTER,
    KASAGOREBILIR, KASARAPORGOREBILIR, KASASILEBILIR, PERSONELGOREBILIR,
    SADECEKENDISINIFINIGORSUN, SENETODEYEBILIR, SENETSILEBILIR,
    SOZLESMEGOREBILIR, SOZLESMERAPORGOREBILIR, SOZLESMESILEBILIR, SOZLESMEYAPABILIR)
VALUES (1, 'admin', '$argon2id$', '1', 1,
    1, 1, 1, 1,
    1, 1, 1, 1,
    0, 1, 1,
    1, 1, 1, 1);
SET GENERATOR GEN_KULLANICILAR_ID TO 1;

-- The default term of branch 1, named after the school year that is running
-- (a school year starts in September).
INSERT INTO DONEM (ID, SUBENO, DONEMADI, TARIH, VARSAYILAN, KAYDIALAN, ACIKLAMA)
SELECT 1, '1',
       IIF(EXTRACT(MONTH FROM CURRENT_DATE) >= 9,
           EXTRACT(YEAR FROM CURRENT_DATE) || '-' || (EXTRACT(YEAR FROM CURRENT_DATE) + 1),
           (EXTRACT(YEAR FROM CURRENT_DATE) - 1) || '-' || EXTRACT(YEAR FROM CURRENT_DATE)),
       CURRENT_DATE, 1, 'admin', 'Eğitim Öğretim Yılı'
FROM RDB$DATABASE;
SET GENERATOR GEN_DONEM_ID TO 1;

-- Income types the program itself books; DEGISTIRME 1 keeps them off the
-- definitions screen so they cannot be renamed or deleted.
INSERT INTO GELIRTAN (ID, GELIRKODU, GELIRADI, DEGISTIRME) VALUES (1, '001', 'Sözleşme Peşinatı', 1);
INSERT INTO GELIRTAN (ID, GELIRKODU, GELIRADI, DEGISTIRME) VALUES (2, '002', 'Sözleşme Senet Tahsilatı', 1);
INSERT INTO GELIRTAN (ID, GELIRKODU, GELIRADI, DEGISTIRME) VALUES (3, '003', 'Etkinlik Senet Tahsilatı', 1);
SET GENERATOR GEN_GELIRTAN_ID TO 3;

-- The single parameter row; down payments are booked as "Sözleşme Peşinatı".
INSERT INTO PARAMETRELER (ID, PESINSATIS_KASAGELIRID, OGRENCINO, HATIRLATMAGOSTERME, DOGUMGUNUYAKLASANGOSTERME)
VALUES (1, 1, 0, 0, 0);
SET GENERATOR GEN_PARAMETRELER_ID TO 1;

INSERT INTO VERSION (ID, VERSION, TARIH) VALUES (1, '1', CURRENT_DATE);
SET GENERATOR GEN_VERSION_ID TO 1;

-- A new database has every migration step's result already: it is at the latest version.
INSERT INTO SEMASURUMU (SURUM, ACIKLAMA) VALUES (1, 'Öğrenci fatura bilgileri');

COMMIT;
