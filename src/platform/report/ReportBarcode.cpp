/*
 * Turns a barcode type name into a zint symbology and renders data into bar rectangles.
 * symbologyOf gives 0 for a name it does not know. encode drives zint's vector output and copies
 * the rectangles, the symbol size and the readable text out before the zint symbol is freed.
 */
#include "ReportBarcode.h"

#include <QHash>
#include <memory>
#include <zint.h>

int ReportBarcode::symbologyOf(const QString &barType)
{
    // Several names map to the same symbology, such as the Code 128 A and C variants and all four
    // EAN-128 names.
    static const QHash<QString, int> types{
        {QStringLiteral("bcCode128"), BARCODE_CODE128},
        {QStringLiteral("bcCode128A"), BARCODE_CODE128},
        {QStringLiteral("bcCode128B"), BARCODE_CODE128B},
        {QStringLiteral("bcCode128C"), BARCODE_CODE128},
        {QStringLiteral("bcCodeEAN128"), BARCODE_GS1_128},
        {QStringLiteral("bcCodeEAN128A"), BARCODE_GS1_128},
        {QStringLiteral("bcCodeEAN128B"), BARCODE_GS1_128},
        {QStringLiteral("bcCodeEAN128C"), BARCODE_GS1_128},
        {QStringLiteral("bcCode39"), BARCODE_CODE39},
        {QStringLiteral("bcCode39Extended"), BARCODE_EXCODE39},
        {QStringLiteral("bcCode93"), BARCODE_CODE93},
        {QStringLiteral("bcCode93Extended"), BARCODE_CODE93},
        {QStringLiteral("bcCodeEAN8"), BARCODE_EANX},
        {QStringLiteral("bcCodeEAN13"), BARCODE_EANX},
        {QStringLiteral("bcCodeUPC_A"), BARCODE_UPCA},
        {QStringLiteral("bcCodeUPC_E0"), BARCODE_UPCE},
        {QStringLiteral("bcCodeUPC_E1"), BARCODE_UPCE},
        {QStringLiteral("bcCode_2_5_interleaved"), BARCODE_C25INTER},
        {QStringLiteral("bcCodeCodabar"), BARCODE_CODABAR},
        {QStringLiteral("bcCodeMSI"), BARCODE_MSI_PLESSEY},
        {QStringLiteral("bcCodePostNet"), BARCODE_POSTNET},
        {QStringLiteral("bcCodeQR"), BARCODE_QRCODE},
        {QStringLiteral("bcCodePDF417"), BARCODE_PDF417},
        {QStringLiteral("bcCodeDataMatrix"), BARCODE_DATAMATRIX},
        {QStringLiteral("bcCodeAztec"), BARCODE_AZTEC},
    };
    return types.value(barType, 0);
}

ReportBarcode::Symbol ReportBarcode::encode(int symbology, const QString &data, int rotation)
{
    Symbol out;
    // The unique_ptr frees the zint symbol on every return, after errtxt or the vector has been
    // read.
    const std::unique_ptr<zint_symbol, void (*)(zint_symbol *)> symbol(ZBarcode_Create(), ZBarcode_Delete);
    if (!symbol) {
        out.error = QStringLiteral("barkod hazırlanamadı");
        return out;
    }
    symbol->symbology = symbology;
    // Input is handed over as UTF-8, and no printed text, quiet zone or border is added, so the
    // vector holds only the bars.
    symbol->input_mode = UNICODE_MODE;
    symbol->show_hrt = 0;
    symbol->whitespace_width = 0;
    symbol->border_width = 0;
    const QByteArray utf8 = data.toUtf8();
    const int result = ZBarcode_Encode_and_Buffer_Vector(symbol.get(), reinterpret_cast<const unsigned char *>(utf8.constData()),
                                                         int(utf8.size()), rotation);
    // Return codes below ZINT_ERROR are warnings and still give a usable symbol.
    if (result >= ZINT_ERROR || !symbol->vector) {
        out.error = QString::fromUtf8(symbol->errtxt);
        return out;
    }
    out.size = QSizeF(symbol->vector->width, symbol->vector->height);
    // zint links the rectangles in a list that ends in null.
    for (const zint_vector_rect *r = symbol->vector->rectangles; r; r = r->next)
        out.bars.emplace_back(r->x, r->y, r->width, r->height);
    out.text = QString::fromUtf8(reinterpret_cast<const char *>(symbol->text));
    // When zint gives no readable text, the input data is used as the text.
    if (out.text.isEmpty())
        out.text = data;
    return out;
}
