/*
 * Turns the rows of a title dataset into the JSON documents of a bank-slip service.
 * DocumentosTitulo drives the work: for each row it walks the static title map, has ValorItem
 * convert the mapped columns, then fills the placeholders of the observation text and cuts the
 * result into numbered message keys. SolicitacaoImpressao builds the separate print request from
 * the current row and a list of ids. The dataset cursor is shared state: ValorItem and
 * PreencheObservacao read whatever row is current, and DocumentosTitulo leaves the title cursor at
 * the end.
 */
#include "integrations/bank_slips/de_dados_para_json.h"

#include "integrations/bank_slips/fmx_utils.h"

#include <data/dataset.h>
#include <data/format.h>
#include <hostdb/hostdb.h>

namespace integracao::boletos {

namespace {

std::vector<TDeDadosParaJSON> itensTitulo() {
    struct Par {
        const char* api;
        const char* coluna;
        TJSONTipoCampo tipo;
    };
    // An empty column name makes ValorItem skip the dataset and send the type's default, so
    // TituloCodDesconto goes out as "". Where key and column share a name, as with SacadoTelefone,
    // the dataset must supply a column of that name, or the default is sent as well. TituloValor
    // is the only tpMoney entry; DESCONTO and MULTA are tpString and go out as the field's own
    // text.
    static const Par pares[] = {
        {"TituloLocalPagamento", "LOCAL_PAGAMENTO", tpString},
        {"CedenteContaNumero", "CONTA_CORRENTE_DEFAULT", tpString},
        {"CedenteContaNumeroDV", "DIGITO_CONTA_CORRENTE_DEFAULT", tpString},
        {"CedenteConvenioNumero", "ID_ESPECIE_COBRANCA", tpString},
        {"CedenteContaCodigoBanco", "CODIGO_BANCO", tpString},
        {"SacadoCPFCNPJ", "CNPJ_CLIENTE", tpString},
        {"SacadoEmail", "EMAIL_FINANCEIRO", tpString},
        {"SacadoEnderecoNumero", "ENDERECO_NUMERO_PLUGBOLETO", tpString},
        {"SacadoEnderecoBairro", "BAIRRO", tpString},
        {"SacadoEnderecoCep", "CEP", tpString},
        {"SacadoEnderecoCidade", "CIDADE", tpString},
        {"SacadoEnderecoComplemento", "COMPLEMENTO_CEDENTE", tpString},
        {"SacadoEnderecoLogradouro", "ENDERECO", tpString},
        {"SacadoEnderecoPais", "SacadoEnderecoPais", tpString},
        {"SacadoEnderecoUf", "UF", tpString},
        {"SacadoNome", "NOME_CLIENTE", tpString},
        {"SacadoTelefone", "SacadoTelefone", tpString},
        {"SacadoCelular", "SacadoCelular", tpString},
        {"TituloDataEmissao", "DATA_EMISSAO", tpString},
        {"TituloDataVencimento", "DATA_VENCIMENTO", tpString},
        {"TituloNossoNumero", "NUMERO_TITULO_BANCO", tpString},
        {"TituloNumeroDocumento", "NUMERO_TITULO", tpString},
        {"TituloValor", "VALOR", tpMoney},
        {"TituloAceite", "ACEITE_COBRANCA", tpString},
        {"TituloDocEspecie", "TituloDocEspecie", tpString},
        {"TituloCodDesconto", "", tpString},
        {"TituloDataDesconto", "DATA_DESCONTO", tpString},
        {"TituloValorDescontoTaxa", "DESCONTO", tpString},
        {"TituloCodDesconto2", "", tpString},
        {"TituloDataDesconto2", "", tpString},
        {"TituloValorDescontoTaxa2", "", tpString},
        {"TituloCodigoJuros", "", tpString},
        {"TituloDataJuros", "", tpString},
        {"TituloValorJuros", "", tpString},
        {"TituloCodigoMulta", "TituloCodigoMulta", tpString},
        {"TituloDataMulta", "TituloDataMulta", tpString},
        {"TituloValorMultaTaxa", "MULTA", tpString},
        {"titulocodprotesto", "CODIGO_PROTESTO", tpString},
        {"TituloPrazoProtesto", "DIAS_PROTESTO", tpString},
        {"TituloCodBaixaDevolucao", "", tpString},
        {"TituloPrazoBaixa", "", tpString},
        {"TituloSacadorAvalista", "", tpString},
        {"TituloSacadorAvalistaEndereco", "", tpString},
        {"TituloSacadorAvalistaCidade", "", tpString},
        {"TituloSacadorAvalistaCEP", "", tpString},
        {"TituloSacadorAvalistaUF", "", tpString},
        {"TituloInscricaoSacadorAvalista", "", tpString},
        {"TituloEmissaoBoleto", "", tpString},
        {"TituloCategoria", "", tpString},
        {"TituloPostagemBoleto", "", tpString},
        {"TituloCodEmissaoBloqueto", "", tpString},
        {"TituloOutrosAcrescimos", "", tpString},
        {"TituloInformacoesAdicionais", "", tpString},
        {"TituloInstrucoes", "", tpString},
        {"TituloParcela", "", tpString},
        {"TituloVariacaoCarteira", "", tpString},
        {"TituloCodigoReferencia", "", tpString},
        {"TituloTipoCobranca", "", tpString},
        {"hibrido", "hibrido", tpBoolean},
    };
    std::vector<TDeDadosParaJSON> v;
    // The constructor takes the column first and the key second, the reverse of the table's order.
    for (const Par& p : pares) v.emplace_back(QString::fromLatin1(p.coluna), QString::fromLatin1(p.api), p.tipo);
    return v;
}

// ValorItem uses this pair of tests to tell whether a column is numeric. ftBCD counts as floating
// point. A type in neither group, such as a text column, gives no value for tpNumeric or tpMoney.
bool inteiro(TFieldType t) { return t == ftSmallint || t == ftInteger || t == ftLargeint; }
bool flutuante(TFieldType t) { return t == ftFloat || t == ftCurrency || t == ftBCD; }

// The first column of the first row, as text; empty when there is none.
QString primeiro(hostdb::Session& s, const char* sql, const QVariant& titulo) {
    const QVariant v = s.scalar(QString::fromUtf8(sql), {{QStringLiteral("T"), titulo}});
    // A null becomes an empty text, so the placeholder it replaces disappears from the message.
    return data::isNullValue(v) ? QString() : data::variantToString(v);
}

}  // namespace

// The first match wins, and an empty name matches the first item that has no column. The pointer
// refers into the map's own vector, so it lasts only as long as the map.
const TDeDadosParaJSON* MapaJSON::porColuna(const QString& nome) const {
    for (const TDeDadosParaJSON& i : itens_)
        if (i.NomeColunaDataSet().compare(nome, Qt::CaseInsensitive) == 0) return &i;
    return nullptr;
}

// Built on the first call and kept until the program ends, so references to its items stay valid
// between calls.
const MapaJSON& MapaTitulo() {
    static const MapaJSON m(itensTitulo());
    return m;
}

const MapaJSON& MapaTipoImpressao() {
    static const MapaJSON m(
        {TDeDadosParaJSON(QStringLiteral("TIPO_IMPRESSAO_PLUGBOLETO"), QStringLiteral("TipoImpressao"), tpInteger)});
    // SolicitacaoImpressao takes the front item unchecked, so this map must never be empty.
    return m;
}

std::optional<net::Json> ValorItem(const TDataSet& dados, const TDeDadosParaJSON& item) {
    const TField* f = item.NomeColunaDataSet().isEmpty() ? nullptr : dados.FindField(item.NomeColunaDataSet());
    // A key with no column, or whose column is not in the dataset, is still sent, with a default
    // for its type. A missing tpMoney or tpNumeric column gives the number 0, although a present
    // one may give text.
    if (!f) {
        switch (item.TipoDoCampoJSON()) {
        case tpString:
            return net::Json("");
        case tpBoolean:
            return net::Json(false);
        case tpDate:
        case tpDateTime:
            return net::Json(nullptr);
        default:
            return net::Json(0);
        }
    }
    const TFieldType tipo = f->DataType();
    switch (item.TipoDoCampoJSON()) {
    case tpString: {
        QString t = f->AsString();
        // Only the capital Á is replaced: "ÁGUA" goes out as "AGUA", while "São" keeps its accent.
        return net::jsonText(t.replace(QChar(0x00C1), QLatin1Char('A')));
    }
    case tpNumeric:
        // A fractional column goes as text and an integer one as a JSON number, so the kind of
        // value depends on the column's type as well as on the map.
        if (flutuante(tipo)) return net::jsonText(f->AsString());
        if (inteiro(tipo)) return net::Json(f->AsInteger());
        return std::nullopt;
    case tpInteger:
        return net::Json(f->AsInteger());
    case tpBoolean:
        return net::Json(f->AsBoolean());
    case tpDate:
        // Tested before the conversion, so a blank date goes out as null and not as a formatted
        // date.
        if (f->AsString().trimmed().isEmpty()) return net::Json(nullptr);
        return net::jsonText(FormatDateTime(QStringLiteral("dd-mm-yyyy"), f->AsDateTime()));
    case tpDateTime:
        if (f->AsString().trimmed().isEmpty()) return net::Json(nullptr);
        // The quotes make the T a literal, and "nn" stands for minutes because "mm" is the month.
        // 5 March 2024 at 14:07:09 gives "05-03-2024T14:07:09.000".
        return net::jsonText(FormatDateTime(QStringLiteral("dd-mm-yyyy\"T\"hh:nn:ss.zzz"), f->AsDateTime()));
    case tpMoney:
        // Every number of the database reads as floating point on the server;
        // here a whole amount may come typed as an integer.
        if (flutuante(tipo) || inteiro(tipo))
            return net::jsonText(FormatFloat(QStringLiteral("#,##0.00"), f->AsFloat()));
        return std::nullopt;
    }
    return std::nullopt;
}

QString PreencheObservacao(hostdb::Session& s, const TDataSet& titulos, const QString& observacao) {
    QString t = observacao;
    try {
        // Read first because the four queries below bind it; a failure here leaves the whole text
        // unchanged.
        const QVariant titulo = titulos.FieldByName(QStringLiteral("SEQUENCIAL_TITULO_RECEBER"))->Value();
        // The query is an argument of replace, so it runs even when the text lacks the
        // placeholder. The same holds for the next three.
        t.replace(
            QStringLiteral("<numero nota>"),
            primeiro(s,
                     "SELECT NS.NOTA_SAIDA FROM KARVO_FIN.RELACIONAMENTO_TITULO_RECEBER R, KARVO_MAT.NOTA_SAIDA NS "
                     " WHERE R.SEQUENCIAL_NOTA_SAIDA = NS.SEQUENCIAL_NOTA_SAIDA AND R.SEQUENCIAL_TITULO_RECEBER = :T",
                     titulo));
        t.replace(
            QStringLiteral("<numero pedido>"),
            primeiro(
                s,
                "SELECT /*PRG# 9070*/ P.NUMERO_PEDIDO FROM KARVO_FIN.RELACIONAMENTO_TITULO_RECEBER R, KARVO_VEN.PEDIDO P "
                " WHERE R.SEQUENCIAL_PEDIDO = P.SEQUENCIAL_PEDIDO AND R.SEQUENCIAL_TITULO_RECEBER = :T",
                titulo));
        t.replace(
            QStringLiteral("<codigo cliente>"),
            primeiro(s, "SELECT CODIGO_CLIENTE FROM KARVO_FIN.TITULO_RECEBER WHERE SEQUENCIAL_TITULO_RECEBER = :T",
                     titulo));
        t.replace(
            QStringLiteral("<codigo agente>"),
            primeiro(s,
                     "SELECT CODIGO_REPRESENTANTE FROM KARVO_FIN.TITULO_RECEBER WHERE SEQUENCIAL_TITULO_RECEBER = :T",
                     titulo));
        // Zero or a negative rebate removes the placeholder. The phrase with its amount appears
        // only for a positive value.
        const double abatimento = titulos.FieldByName(QStringLiteral("DESCONTO_ABATIMENTO"))->AsFloat();
        t.replace(QStringLiteral("<valor abatimento>"), abatimento > 0
                                                            ? QString::fromUtf8(" Conceder Abatimento de R$") +
                                                                  FormatFloat(QStringLiteral(",0.00"), abatimento) +
                                                                  QString::fromUtf8(" sobre o Valor do Título")
                                                            : QString());
        // Unlike the rebate and the protest days, the fine has no test for zero: the format's
        // fixed digits show a zero fine as a zero amount.
        t.replace(
            QStringLiteral("<valor_multa>"),
            FormatFloat(QStringLiteral("####0.00"), titulos.FieldByName(QStringLiteral("VALOR_MULTA"))->AsFloat()));
        const double dias = titulos.FieldByName(QStringLiteral("DIAS_PROTESTO"))->AsFloat();
        t.replace(QStringLiteral("<dias protesto>"), dias > 0 ? QString::fromUtf8("Sujeito a Protesto após ") +
                                                                    data::floatToStr(dias) +
                                                                    QString::fromUtf8(" dias do Vencimento")
                                                              : QString());
    } catch (const std::exception&) {
    }
    return t;
}

QStringList MensagensBoleto(const QString& texto) {
    QStringList pecas;
    if (texto.trimmed().isEmpty()) return pecas;
    QString resto = texto;
    // Line breaks go first, so a sentence spread over several lines stays one piece.
    resto.remove(QLatin1Char('\r')).remove(QLatin1Char('\n'));
    // Non-blank text always yields eight pieces. "Pagar no banco. Multa de 2%." gives "Pagar no
    // banco.", "Multa de 2%." and six empty texts. Once no full stop is left, parte is empty,
    // nothing more is removed, and what remains in resto is not sent.
    for (int n = 0; n < 8; ++n) {
        const qsizetype ponto = resto.indexOf(QLatin1Char('.'));
        const QString parte = ponto < 0 ? QString() : resto.left(ponto + 1);
        // Trimming comes before the cut, so leading blanks do not use up the 70 characters.
        // RemoveAcento gives one character for each it reads, so the limit still holds afterwards.
        pecas << TFMXUtils::RemoveAcento(parte.trimmed().left(70));
        // Removes the untrimmed, uncut piece, so the next search starts just after the full stop
        // even when the sentence was shortened.
        resto.remove(0, parte.size());
    }
    return pecas;
}

net::Json DocumentosTitulo(hostdb::Session& s, TDataSet& titulos, TDataSet& observacao) {
    // Starts as an array, so a dataset without rows gives [] and not null.
    net::Json documentos = net::Json::array();
    for (titulos.First(); !titulos.Eof(); titulos.Next()) {
        net::Json o = net::Json::object();
        for (const TDeDadosParaJSON& item : MapaTitulo().itens())
            if (std::optional<net::Json> v = ValorItem(titulos, item)) o[item.NomeColunaAPI().toStdString()] = *v;
        observacao.Close();
        observacao.Open();
        const TField* campo = observacao.FindField(QStringLiteral("OBSERVACAO_BOLETO"));
        // Without the column or a row the text is empty, MensagensBoleto returns no pieces, and
        // the document gets no message keys.
        const QString texto = campo && !observacao.IsEmpty() ? campo->AsString() : QString();
        const QStringList pecas = MensagensBoleto(PreencheObservacao(s, titulos, texto));
        // Keys count from 1 with two digits: the first piece goes under TituloMensagem01, the
        // second under TituloMensagem02. Empty pieces add no key.
        for (int n = 0; n < pecas.size(); ++n)
            if (!pecas[n].isEmpty())
                o[QStringLiteral("TituloMensagem%1").arg(n + 1, 2, 10, QLatin1Char('0')).toStdString()] = net::jsonText(
                    pecas[n]);
        documentos.push_back(std::move(o));
    }
    return documentos;
}

net::Json SolicitacaoImpressao(const TDataSet& titulos, const QStringList& ids) {
    net::Json o = net::Json::object();
    const TDeDadosParaJSON& tipo = MapaTipoImpressao().itens().front();
    // A missing column already gives 0 inside ValorItem, and tpInteger always has a value;
    // value_or only unwraps the optional.
    o[tipo.NomeColunaAPI().toStdString()] = ValorItem(titulos, tipo).value_or(net::Json(0));
    net::Json boletos = net::Json::array();
    for (const QString& id : ids) {
        bool digitos = !id.isEmpty();
        // isDigit also accepts the digits of other scripts, so the code is limited to ASCII as
        // well.
        for (const QChar c : id) digitos = digitos && c.isDigit() && c.unicode() < 128;
        // Parsing without exceptions lets a failure fall back to text. JSON allows no leading
        // zeros, so "123" goes as the number 123 but "007" stays the string "007".
        const net::Json numero = digitos ? net::Json::parse(id.toStdString(), nullptr, false) : net::Json();
        boletos.push_back(digitos && numero.is_number() ? numero : net::jsonText(id));
    }
    o["Boletos"] = std::move(boletos);
    return o;
}

}  // namespace integracao::boletos
