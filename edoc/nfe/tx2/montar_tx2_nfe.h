#pragma once
// The NF-e TX2 of the component console, written from the tag queries on the
// shared connection: the header, referenced documents, billing, export,
// observations, authorised parties, items with their declarations, export
// and fuel groups, payments, the recipient's e-mail lines. Stored on the note.

#include "edoc/shared/gerenciador_edoc.h"

#include <QByteArray>
#include <QDate>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <functional>
#include <stdexcept>

namespace edoc::tx2 {

// A failed check or a missing key: the send stops with this message.
class ErroTX2 : public std::runtime_error {
public:
    explicit ErroTX2(const QString& m) : std::runtime_error(m.toStdString()) {}
    QString mensagem() const { return QString::fromStdString(what()); }
};

// The payment-means check put the note back in typing and logged why: the
// send stops without a dialog.
class ParadaSilenciosa : public std::runtime_error {
public:
    ParadaSilenciosa() : std::runtime_error("envio interrompido") {}
};

struct ConsoleTX2 {
    std::function<void(const QString& texto, bool vermelho)> log;
    // The console's environment label ("Produção", "Homologação"); empty: "P".
    QString rotuloAmbiente;
    // Decrypts the stored technical-responsible code; without it no hash.
    std::function<QString(const QString& armazenado)> decifrar;
    // The user's entity, for the preferred printer; 0: none.
    double entidadeUsuario = 0;
    // The e-mail lines of a note; without it the note's own billing addresses.
    std::function<void(QStringList& tx2, double idNota)> emails;
    // The component console's totals: in layout 4.00 the ST value less the
    // poverty fund's, which goes to its own total. Otherwise the ST value
    // whole and no poverty-fund ST total.
    bool fcpSTSeparado = false;
    // The manager console's totals: in layout 4.00 the poverty fund is 0 and
    // the interstate destination totals are written only for a final
    // consumer who is no contributor, in another state. Otherwise those
    // totals go with any destination ICMS.
    bool difalConsumidorFinal = false;
};

class MontadorTX2NFe {
public:
    explicit MontadorTX2NFe(ConsoleTX2 console);
    // The environment and the user, refreshed before each build.
    ConsoleTX2& console() { return console_; }

    // Builds the note's TX2 into nfe.NFe, sets nfe.chave_acesso and stores the
    // text on the note. Raises ErroTX2 or ParadaSilenciosa; database errors
    // propagate.
    void montarTX2NFe(TNFe& nfe);

    // An incoming note whose category cannot be reversed is refused.
    void validarCategoriaNotaEntrada(int tpNF, double idNota);

    // The payment, export and fuel-origin groups, each appended to `tx2`.
    void incluirPagamentosNFe(QStringList& tx2, double idNota);
    void incluirExportacaoItemNFe(QStringList& tx2, double idItem);
    void incluirOrigemCombustivelItemNFe(QStringList& tx2, double idItem);

    // The statements run by the last build.
    int instrucoes() const { return instrucoes_; }

private:
    QString letraAmbiente() const;
    void log(const QString& t, bool vermelho = false) const;

    ConsoleTX2 console_;
    int instrucoes_ = 0;
    QVariant totalRegistro_;  // the record's total while a note is built
};

}  // namespace edoc::tx2
