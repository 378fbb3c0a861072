#pragma once

#include "platform/ui/Form.h"

#include <QVariant>

class DataGrid;
class DateEdit;
class QLineEdit;
class QPushButton;
class QTabWidget;

// "Faturalar": the invoice list with its filters, and the contract instalments
// that can be invoiced one by one ("Taksitler").
class TfrmFaturaListesi : public Form {
    Q_OBJECT
public:
    // From the student card: the branch's invoices of the student, which "Yeni "
    // then makes out to him; or all his invoices in every branch, unbound.
    enum class StudentScope { Branch, AllBranches };

    explicit TfrmFaturaListesi(QWidget *parent = nullptr);
    TfrmFaturaListesi(int studentId, StudentScope scope, QWidget *parent = nullptr);

    Dataset *tblFaturalar() const { return m_tblFaturalar; }
    Dataset *tblTaksitler() const { return m_tblTaksitler; }
    DataGrid *grid() const { return m_grid; }
    DataGrid *instalmentGrid() const { return m_gridTaksit; }
    QVariant boundStudent() const { return m_student; }

    QTabWidget *pcFatura;
    DateEdit *edtBaslangic;
    DateEdit *edtBitis;
    QLineEdit *edtFaturaNo;
    QLineEdit *edtUnvani;
    QPushButton *btnListele;
    QPushButton *btnYeni;
    QPushButton *btnIncele;
    QPushButton *btnSil;
    QPushButton *btnExcel;
    QPushButton *btnTumFaturalar;
    QPushButton *btnKapat;
    DateEdit *edtVadeBaslangic;
    DateEdit *edtVadeBitis;
    QLineEdit *edtSoyadi;
    QPushButton *btnTaksitListele;
    QPushButton *btnFaturalandir;
    QPushButton *btnTaksitKapat;

public Q_SLOTS:
    void btnListeleClick();
    void btnTumFaturalarClick();
    void btnYeniClick();
    void btnInceleClick();
    void btnSilClick();
    void btnTaksitListeleClick();
    void btnFaturalandirClick();

protected:
    void firstShow() override;

private:
    QWidget *buildInvoicePage();
    QWidget *buildInstalmentPage();
    void list(const QString &select, const QVariantMap &params);
    int currentInvoice() const;

    QVariant m_student;  // the student "Yeni " makes invoices for
    QVariant m_listedStudent;
    QString m_listedBranch;
    Dataset *m_tblFaturalar;
    Dataset *m_tblTaksitler;
    DataGrid *m_grid;
    DataGrid *m_gridTaksit;
};
