#pragma once

#include "platform/report/MailSender.h"
#include "platform/ui/Form.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QSpinBox;

// Sends the previewed report as a PDF attachment named after its caption. The server settings are
// entered once and kept in the "raporemail" store; the password is asked for
// (masked) and kept only in memory until the program ends.
class ReportPreviewMailDialog : public Form {
    Q_OBJECT
public:
    ReportPreviewMailDialog(QByteArray pdf, const QString &title, QWidget *parent = nullptr);

    // Validates, stores the settings and sends; true when the server took the message.
    bool send();
    SmtpSettings settings() const;

    QLabel *lblEk = nullptr;          // the attachment: its name, format and size
    QLineEdit *edtKime = nullptr;
    QLineEdit *edtKonu = nullptr;
    QPlainTextEdit *memMesaj = nullptr;
    QLineEdit *edtSunucu = nullptr;
    QSpinBox *spnPort = nullptr;
    QSpinBox *spnZamanAsimi = nullptr;
    QComboBox *cmbGuvenlik = nullptr;  // SmtpSettings::Security, in its order
    QLabel *lblGuvenlikUyari = nullptr; // shown while encryption is off
    QLineEdit *edtGonderen = nullptr;
    QLineEdit *edtKullanici = nullptr;
    QLineEdit *edtSifre = nullptr;
    QPushButton *btnGonder = nullptr;

    // Forgets the passwords remembered in this run.
    static void forgetPasswords();

private:
    MailMessage message() const;

    QByteArray m_pdf;
    QString m_attachmentName;
};
