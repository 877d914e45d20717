#include "edoc/shared/retornos_sefaz.h"

#include <dfe/xml.h>

using dfe::firstElement;
using dfe::localName;
using dfe::nextElement;
using dfe::textOf;

namespace edoc {

namespace {

using Node = struct _xmlNode*;

// Calls `f(name, node)` for each element child of `parent`, in order.
template <class F>
void filhos(Node parent, F f) {
    for (Node n = firstElement(parent); n; n = nextElement(n)) f(localName(n), n);
}

// Runs the frame every reader shares; `ler` fills `r` from the root.
template <class R, class F>
void ler(const QString& retorno, R& saida, F ler) {
    dfe::XmlDoc doc = dfe::parseXml(retorno.toUtf8());
    Node root = dfe::rootElement(doc.get());
    if (!root) return;
    R r{};
    ler(root, r);
    r.XML = QStringList{retorno};
    saida = std::move(r);
}

void lerProtocolo(Node grupo, const QString& chave, TRetornoManager& r) {
    filhos(firstElement(grupo), [&](const QString& nome, Node n) {
        if (nome == chave)
            r.chaveAcesso = textOf(n);
        else if (nome == QLatin1String("nProt"))
            r.protocolo = textOf(n);
        else if (nome == QLatin1String("dhRecbto"))
            r.dataAutorizacao = formatarDataHoraRetorno(textOf(n));
    });
}

}  // namespace

void lerRetornoStatus(const QString& retorno, TRetornoManager& saida) {
    ler(retorno, saida, [](Node root, TRetornoManager& r) {
        filhos(root, [&](const QString& nome, Node n) {
            if (nome == QLatin1String("cStat"))
                r.situacao = textOf(n);
            else if (nome == QLatin1String("xMotivo"))
                r.descricaoRetorno = textOf(n);
        });
    });
}

void lerRetornoRecibo(const QString& retorno, TRetornoManager& saida) {
    ler(retorno, saida, [](Node root, TRetornoManager& r) {
        filhos(root, [&](const QString& nome, Node n) {
            filhos(root, [&](const QString& raiz, Node m) {
                if (raiz == QLatin1String("xMotivo"))
                    r.descricaoSituacao = textOf(m);
                else if (raiz == QLatin1String("cStat"))
                    r.situacao = textOf(m);
            });
            if (nome == QLatin1String("infRec")) {
                for (Node c = firstElement(n); c; c = nextElement(c))
                    if (localName(c) == QLatin1String("nRec")) {
                        r.recibo = textOf(c);
                        break;
                    }
            } else if (nome == QLatin1String("protMDFe")) {
                lerProtocolo(n, QStringLiteral("chMDFe"), r);
            } else if (nome == QLatin1String("protCTe")) {
                lerProtocolo(n, QStringLiteral("chCTe"), r);
            }
        });
    });
}

void lerRetornoDocumento(const QString& retorno, TRetornoManager& saida) {
    ler(retorno, saida, [](Node root, TRetornoManager& r) {
        filhos(root, [&](const QString& nome, Node n) {
            if (nome == QLatin1String("cStat")) {
                r.situacao = textOf(n);
            } else if (nome == QLatin1String("xMotivo")) {
                r.descricaoSituacao = textOf(n);
            } else if (nome == QLatin1String("protNFe")) {
                lerProtocolo(n, QStringLiteral("chNFe"), r);
            } else if (nome == QLatin1String("protMDFe")) {
                lerProtocolo(n, QStringLiteral("chMDFe"), r);
            } else if (nome == QLatin1String("protCTe")) {
                lerProtocolo(n, QStringLiteral("chCTe"), r);
            } else if (nome == QLatin1String("retCancNFe")) {
                filhos(firstElement(n), [&](const QString& campo, Node c) {
                    if (campo == QLatin1String("chNFe"))
                        r.chaveAcesso = textOf(c);
                    else if (campo == QLatin1String("nProt"))
                        r.protocoloCancelamento = textOf(c);
                    else if (campo == QLatin1String("dhRecbto"))
                        r.dataCancelamento = formatarDataHoraRetorno(textOf(c));
                });
            } else {
                QString evento, chave;
                if (nome == QLatin1String("procEventoNFe")) {
                    evento = QStringLiteral("retEvento");
                    chave = QStringLiteral("chNFe");
                } else if (nome == QLatin1String("procEventoCTe")) {
                    evento = QStringLiteral("retEventoCTe");
                    chave = QStringLiteral("chCTe");
                } else if (nome == QLatin1String("procEventoMDFe")) {
                    evento = QStringLiteral("retEventoMDFe");
                    chave = QStringLiteral("chMDFe");
                } else {
                    return;
                }
                filhos(n, [&](const QString& filho, Node e) {
                    if (filho != evento) return;
                    Node info = firstElement(e);
                    QString tipo;
                    filhos(info, [&](const QString& campo, Node c) {
                        if (campo == QLatin1String("tpEvento")) tipo = textOf(c);
                    });
                    const bool cancelamento = tipo == QLatin1String("110111");
                    const bool encerramento = tipo == QLatin1String("110112") && chave == QLatin1String("chMDFe");
                    if (!cancelamento && !encerramento) return;
                    filhos(info, [&](const QString& campo, Node c) {
                        if (campo == chave)
                            r.chaveAcesso = textOf(c);
                        else if (campo == QLatin1String("nProt"))
                            (cancelamento ? r.protocoloCancelamento : r.protocoloEncerramento) = textOf(c);
                        else if (campo == QLatin1String("dhRegEvento"))
                            (cancelamento ? r.dataCancelamento : r.dataEncerramento) = formatarDataHoraRetorno(textOf(c));
                    });
                });
            }
        });
    });
}

void lerRetornoLote(const QString& retorno, int quantidade, TRetornoRecibo& saida) {
    dfe::XmlDoc doc = dfe::parseXml(retorno.toUtf8());
    Node root = dfe::rootElement(doc.get());
    if (!root) return;
    TRetornoRecibo r;
    r.protNFe.resize(size_t(std::max(0, quantidade)));
    size_t proximo = 0;
    filhos(root, [&](const QString& nome, Node n) {
        if (nome == QLatin1String("nRec"))
            r.nRec = textOf(n);
        else if (nome == QLatin1String("cStat"))
            r.cStat = textOf(n);
        else if (nome == QLatin1String("dhRecbto"))
            r.dhRecbto = formatarDataHoraRetorno(textOf(n));
        else if (nome == QLatin1String("xMotivo"))
            r.xMotivo = textOf(n);
        else if (nome == QLatin1String("protNFe") && proximo < r.protNFe.size()) {
            TRetornoManager& p = r.protNFe[proximo++];
            filhos(firstElement(n), [&](const QString& campo, Node c) {
                if (campo == QLatin1String("chNFe"))
                    p.chaveAcesso = textOf(c);
                else if (campo == QLatin1String("cStat"))
                    p.situacao = textOf(c);
                else if (campo == QLatin1String("nProt"))
                    p.protocolo = textOf(c);
                else if (campo == QLatin1String("dhRecbto"))
                    p.dataAutorizacao = formatarDataHoraRetorno(textOf(c));
                else if (campo == QLatin1String("xMotivo"))
                    p.descricaoSituacao = textOf(c);
            });
            p.XML = QStringList{retorno};
        }
    });
    saida = std::move(r);
}

void lerRetornoEnvioEvento(const QString& retorno, TRetornoManager& saida) {
    ler(retorno, saida, [](Node root, TRetornoManager& r) {
        filhos(root, [&](const QString& nome, Node n) {
            if (nome == QLatin1String("retEnvEvento")) {
                filhos(n, [&](const QString& filho, Node e) {
                    if (filho != QLatin1String("retEvento")) return;
                    filhos(firstElement(e), [&](const QString& campo, Node c) {
                        if (campo == QLatin1String("chNFe"))
                            r.chaveAcesso = textOf(c);
                        else if (campo == QLatin1String("cStat"))
                            r.situacao = textOf(c);
                        else if (campo == QLatin1String("nProt"))
                            r.protocoloCancelamento = textOf(c);
                        else if (campo == QLatin1String("dhRegEvento"))
                            r.dataCancelamento = formatarDataHoraRetorno(textOf(c));
                        else if (campo == QLatin1String("xMotivo"))
                            r.descricaoSituacao = textOf(c);
                        else if (campo == QLatin1String("xEvento"))
                            r.descricaoSituacao += QStringLiteral(". ") + textOf(c);
                    });
                });
            } else if (nome == QLatin1String("infEvento")) {
                filhos(n, [&](const QString& campo, Node c) {
                    if (campo == QLatin1String("chCTe") || campo == QLatin1String("chMDFe"))
                        r.chaveAcesso = textOf(c);
                    else if (campo == QLatin1String("nProt"))
                        r.protocoloCancelamento = textOf(c);
                    else if (campo == QLatin1String("cStat"))
                        r.situacao = textOf(c);
                    else if (campo == QLatin1String("dhRegEvento"))
                        r.dataCancelamento = formatarDataHoraRetorno(textOf(c));
                    else if (campo == QLatin1String("xMotivo"))
                        r.descricaoSituacao = textOf(c);
                });
            }
        });
    });
}

void lerRetornoInutilizacao(const QString& retorno, TRetornoManager& saida) {
    ler(retorno, saida, [](Node root, TRetornoManager& r) {
        filhos(root, [&](const QString& nome, Node n) {
            if (nome != QLatin1String("infInut")) return;
            filhos(n, [&](const QString& campo, Node c) {
                if (campo == QLatin1String("cStat"))
                    r.codigoRetorno = textOf(c);
                else if (campo == QLatin1String("dhRecbto"))
                    r.dataAutorizacao = formatarDataHoraRetorno(textOf(c));
                else if (campo == QLatin1String("xMotivo"))
                    r.descricaoRetorno = textOf(c);
                else if (campo == QLatin1String("nProt"))
                    r.protocolo = textOf(c);
            });
        });
    });
}

QString situacaoPorCStat(int cStat) {
    switch (cStat) {
    case 100:
        return QStringLiteral("A");
    case 101:
    case 135:
    case 151:
        return QStringLiteral("C");
    case 103:
    case 104:
    case 105:
    case 204:
    case 501:
        return QStringLiteral("P");
    case 110:
        return QStringLiteral("G");
    case 132:
        return QStringLiteral("E");
    case 656:
        return QStringLiteral("X");
    default:
        return QStringLiteral("D");
    }
}

QString formatarDataHoraRetorno(const QString& dataHora) {
    if (dataHora.size() < 19) return {};
    QString s = dataHora.left(19);
    s.replace(QLatin1Char('T'), QLatin1Char(' '));
    return s.mid(8, 2) + u'/' + s.mid(5, 2) + u'/' + s.left(4) + u' ' + s.mid(11, 8);
}

QString formatarDataHoraXml(const QDateTime& valor, const QString& fuso) {
    return valor.toString(QStringLiteral("yyyy-MM-dd")) + u'T' + valor.toString(QStringLiteral("HH:mm:ss")) + fuso;
}

QString extrairEntreMarcas(const QString& texto, const QString& abre, const QString& fecha) {
    const qsizetype a = texto.indexOf(abre);
    if (a < 0) return {};
    const qsizetype inicio = a + abre.size() + 1;
    const qsizetype f = texto.indexOf(fecha);
    if (f < 0 || f < inicio) return {};
    return texto.mid(inicio, f - inicio);
}

}  // namespace edoc
