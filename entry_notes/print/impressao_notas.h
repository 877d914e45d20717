#pragma once
// "&Imprime" and "F&rete" of the entry-note list: the producer invoices due
// and the configured print routine for the selected notes, and the freight
// system's export file FRETENFE.TXT. The print datasets the routine reads
// are reopened for each note before it is called.

#include <QObject>
#include <QString>

class TF_NotaEntrada;
class TQuery;

namespace hostdb {
class Session;
}

class TImpressaoNotaEntrada : public QObject {
    Q_OBJECT
public:
    explicit TImpressaoNotaEntrada(TF_NotaEntrada& lista);

    TQuery* Q_Impressao_Nota;  // the note with its supplier
    TQuery* Q_Tributacao;  // ICMS/IPI rows
    TQuery* Q_Acerto;  // closed settlements of the note with their producer notes
    TQuery* Q_Icm;
    TQuery* Q_Ipi;
    TQuery* Q_UFEmpresa;
    TQuery* Q_Titulo_Pagar;
    TQuery* Q_TranspAvulsa;
    TQuery* Q_ImpostoRenda;
    QString SQL_Exportacao;

    void B_PrintClick();
    void B_Pesquisa_PrincipalClick();
    int VerificaDestacaFunrural();

private:
    void reabre(const QVariant& nota);
    TF_NotaEntrada& lista_;
};

// The folder of FRETENFE.TXT: the setting "frete/PASTA_FATSAIDA" of the
// database, by default PUBLICO/IMPORTS/FATSAIDA beside the database file.
QString PastaExportacaoFrete(hostdb::Session& s);
