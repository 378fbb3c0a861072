#pragma once

#include "invoices/InvoiceStore.h"
#include "platform/ui/Form.h"

#include <optional>

class DataGrid;
class DateEdit;
class MoneyEdit;
class QGroupBox;
class QLabel;
class QLineEdit;
class QMenu;
class QPlainTextEdit;
class QPushButton;
class QSpinBox;

// How the invoice screen is opened: on a stored invoice ("İncele"), or on a new
// one, for a student or not, with a line added for what it invoices.
struct InvoiceOpening {
    int invoiceId = 0;                         // a stored invoice; 0 makes a new one
    std::optional<int> studentId;              // buyer of a new invoice
    std::optional<InvoiceLineInput> autoLine;  // added to a new invoice at once
    InvoiceLinks links;                        // what the added line invoices
    bool lineEditorVisible = true;
};

// "Fatura": an invoice and its lines on a transaction of the screen's own; only
// "Kaydet" stores them, closing any other way leaves nothing behind.
class TfrmFaturaEkle : public Form {
    Q_OBJECT
public:
    explicit TfrmFaturaEkle(InvoiceOpening opening, QWidget *parent = nullptr);
    ~TfrmFaturaEkle() override;

    int invoiceId() const { return m_invoiceId; }
    Dataset *tblFatura() const { return m_tblFatura; }
    Dataset *tblFaturaDetay() const { return m_tblFaturaDetay; }
    DataGrid *grid() const { return m_grid; }

    QLineEdit *edtUnvani;
    QLineEdit *edtAdresi;
    QLineEdit *edtVergiDairesi;
    QLineEdit *edtVergiNo;
    DateEdit *edtFaturaTarihi;
    QLineEdit *edtFaturaNo;
    QLabel *lblKdvDurumu;
    QGroupBox *grpSatir;
    QLineEdit *edtAciklama;
    MoneyEdit *edtMiktari;
    QLineEdit *edtBirim;
    MoneyEdit *edtFiyati;
    QSpinBox *edtKdvOrani;
    MoneyEdit *edtIndirim;
    QPushButton *btnEkle;
    QMenu *pmSatir;
    QAction *actSatirSil;
    QAction *actMiktarDegistir;
    QGroupBox *pnlFiyat;
    MoneyEdit *edtYeniFiyat;
    QPushButton *btnUygula;
    QPushButton *btnPanelKapat;
    QPlainTextEdit *memAciklama;
    QLabel *lblAltToplam;
    QLabel *lblKdv;
    QLabel *lblGenelToplam;
    QPushButton *btnKaydet;
    QPushButton *btnYazdir;
    QPushButton *btnTasarla;
    QPushButton *btnKapat;

public Q_SLOTS:
    void btnEkleClick();
    void actSatirSilClick();
    void actMiktarDegistirClick();
    void btnUygulaClick();
    void btnKaydetClick();
    void btnYazdirClick();

protected:
    void firstShow() override;

private:
    QWidget *buildHeader();
    QWidget *buildLineEditor();
    QWidget *buildPricePanel();
    QWidget *buildFooter();
    void prepare();
    void linesChanged();
    void clearLineEditor();
    // The header as stored in the screen's transaction, totals included.
    void storeHeader();
    int currentLineId() const;

    InvoiceOpening m_opening;
    Transaction *m_trFatura;
    InvoiceStore m_store;
    int m_invoiceId = 0;
    Dataset *m_tblFatura;
    Dataset *m_tblFaturaDetay;
    DataGrid *m_grid;
};
