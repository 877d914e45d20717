#pragma once
// The CT-e as the document manager takes it: a TX2 text of records, each
// opened by "incluir" and its name and closed by "salvar", whose field lines
// come from one tag query per record kind (the column aliases are the
// field names, the last column a key never written). The main record reads
// V_CTE in one branch per modal version; the other records follow in the
// layout's order, then the receivers' e-mail line. The finished text is
// stored on the CT-e. No widgets: the log is a callback.

#include "edoc/cte/records/cte.h"

#include <QObject>
#include <QString>
#include <QStringList>

#include <functional>
#include <stdexcept>

class TQuery;

namespace edoc::manager {

class ErroTX2CTe : public std::runtime_error {
public:
    explicit ErroTX2CTe(const QString& m) : std::runtime_error(m.toStdString()) {}
};

class MontadorTX2CTe {
public:
    // `decifrar` opens the stored technical-responsible code (the CSRT).
    MontadorTX2CTe(edoc::cte::LogCTe log, std::function<QString(const QString&)> decifrar);
    ~MontadorTX2CTe();
    MontadorTX2CTe(const MontadorTX2CTe&) = delete;
    MontadorTX2CTe& operator=(const MontadorTX2CTe&) = delete;

    // Builds the text of cte.id_cte into cte.CTe, sets cte.chave_acesso and
    // stores the text; a blank access key raises before any record is written.
    void montarTX2CTe(TCTe& cte);
    // The company's technical-responsible code, opened, and the CT-e's key;
    // empty when the company sends no hash. Raises when it sends one without
    // a code.
    QString codigoCSRT(double id_cte, QString* chave = nullptr);
    // Draws the next batch number; for a layout other than "4.00" writes the
    // batch record into `lista`.
    double adicionarLoteCTe(QStringList& lista, const QString& versaoCteModal);

    void adicionarDocumentosTX2CTe(TCTe& cte);
    void adicionarComponentesTX2CTe(TCTe& cte);
    void adicionarCargaTX2CTe(TCTe& cte);
    void adicionarComplementosTX2CTe(TCTe& cte);
    void adicionarComponentesComplementoTX2CTe(TCTe& cte, double id_cte_complemento);
    void adicionarSeguroTX2CTe(TCTe& cte);
    void adicionarDocumentosAnterioresTX2CTe(TCTe& cte);
    void adicionarMultimodalTX2CTe(TCTe& cte);
    void adicionarValePedagioTX2CTe(TCTe& cte);
    void adicionarVeiculosTX2CTe(TCTe& cte);
    void adicionarMotoristasTX2CTe(TCTe& cte);
    // "emaildestinatario=" and the receivers' billing e-mails; a receiver
    // without one is logged in red.
    void adicionarEmailTX2CTe(TCTe& cte);

    TQuery *Q_TagsCTe, *Q_TagsCTeInfNFe, *Q_TagsCTeInfOutros, *Q_TagsCTeCompPrest, *Q_TagsCTeCarga,
        *Q_TagsCTeComplemento, *Q_TagsCTeComplementoCompPrest, *Q_TagsCTeSeguro, *Q_CTeDocAnteeriorEmissor,
        *Q_CteDocAnterior, *Q_TagsCTeDocMultimodal, *Q_TagsCTeValePedagio, *Q_TagsCTeVeiculos, *Q_TagsCTeMotoristas,
        *Q_EmailCTe, *Q_ParametrosCTe;

    // The main record's statement (three branches).
    static QString sqlTagsCTe();

private:
    // Opens `q` for the CT-e, one call a row, closed also on failure.
    void registros(TQuery* q, double id, const std::function<void(TQuery&)>& porLinha);
    void registro(TCTe& cte, TQuery* q, const char* nome);

    QObject dono_;
    edoc::cte::LogCTe log_;
    std::function<QString(const QString&)> decifrar_;
};

}  // namespace edoc::manager
