#pragma once
// The promissory notes of an entry note's due date: the rural one issued by
// the note's company and the service one issued by a chosen entity, two
// copies a page, shown in the preview.

#include <QImage>
#include <QObject>
#include <QString>

class TF_NotaEntradaDetalhe;

namespace report {
class Document;
}

// What one promissory note prints.
struct DadosPromissoria {
    // The company.
    QString empresa, filial, endereco, cidade, cidadeUf, fone, cgc, inscricao;
    QImage logo;
    // The due date.
    double valor = 0;
    int dia = 0;
    QString vencimento, emissao, mesAnoVencimento, fornecedor, documentoFornecedor, notaEntrada;
    // What was bought: the quantity and unit of the description items, or the heads.
    QString quantidade;
    QString compraRef;
    // The issuer of a service note.
    QString emitente, documentoEmitente, enderecoEmitente;
};

// "Aos" is printed before it: the day in words, " dia(s) do mes de ", month and year.
QString TextoDiaVencimento(const DadosPromissoria& d);
// The amount in words in capitals, between parentheses.
QString ValorPorExtenso(double valor);

void MontaPromissoriaRural(report::Document& documento, const DadosPromissoria& d);
void MontaPromissoriaServico(report::Document& documento, const DadosPromissoria& d);

// The two print buttons of the note editor.
class TPromissoriasNota : public QObject {
    Q_OBJECT
public:
    explicit TPromissoriasNota(TF_NotaEntradaDetalhe* editor);

    // Service promissory note: the issuer is chosen among the entities of type 7.
    void SpeedButton24Click(QObject* Sender);
    // Rural promissory note: asks for the purchase text first.
    void SpeedButton25Click(QObject* Sender);
    // The note's company and the chosen due date; the logo is read once.
    DadosPromissoria Dados();

private:
    TF_NotaEntradaDetalhe* editor_;
    QImage logo_;
    bool logoLido_ = false;
};
