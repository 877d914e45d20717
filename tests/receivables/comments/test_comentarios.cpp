// A receivable title's observation rows and comments: incomplete rows are
// never kept, only the author changes a comment, and deletion follows the
// company's sales parameters and its list of collection users.
#include "tests/support/demo_fixture.h"

#include "receivables/comments/comentarios_titulo.h"

namespace {

TEST(Observacao, KeptOnlyWithDayAndValue) {
    const struct {
        QVariant dia, valor;
        bool fica;
    } casos[] = {
        {"05", 800.0, true},   {"05", 0.0, true},   {QVariant(), 800.0, false}, {"05", QVariant(), false},
        {"  ", 800.0, false},  {"05", "", false},   {QVariant(), QVariant(), false},
    };
    for (const auto& c : casos)
        EXPECT_EQ(receivables::ObservacaoCompleta(c.dia, c.valor), c.fica)
            << c.dia.toString().toStdString() << " " << c.valor.toString().toStdString();
}

TEST(Comentario, OnlyTheAuthorChangesIt) {
    EXPECT_TRUE(receivables::PodeAlterarComentario("KARVO", "KARVO"));
    EXPECT_FALSE(receivables::PodeAlterarComentario("OPERADOR", "KARVO"));
    EXPECT_FALSE(receivables::PodeAlterarComentario("", "KARVO"));  // an empty grid
}

class ExclusaoComentario : public karvo_test::DemoTest {};

TEST_F(ExclusaoComentario, FollowsTheSalesParameters) {
    const struct {
        int proprio, outros;
        bool listado;
        const char* autor;
        bool pode;
    } casos[] = {
        {0, 0, true, "KARVO", false},    {1, 0, false, "KARVO", true},  {1, 0, true, "OPERADOR", false},
        {0, 1, true, "OPERADOR", true},  {0, 1, true, "KARVO", true},   {0, 1, false, "OPERADOR", false},
        {1, 1, false, "OPERADOR", false}, {1, 1, true, "OPERADOR", true},
    };
    for (const auto& c : casos) {
        exec("UPDATE KARVO_VEN.PARAMETROS SET BO_PERMITE_USUARIO_EXCLUIR = :A, BO_PERMITE_OUTROS_EXCLUIR = :B "
             " WHERE CODIGO_EMPRESA = 1",
             {{"A", c.proprio}, {"B", c.outros}});
        exec("DELETE FROM KARVO_VEN.PARAMETROS_USUARIO_COBRANCA");
        // Another company's list does not count.
        exec("INSERT INTO KARVO_VEN.PARAMETROS_USUARIO_COBRANCA (CODIGO_EMPRESA, USUARIO) VALUES (2, 'KARVO')");
        if (c.listado) exec("INSERT INTO KARVO_VEN.PARAMETROS_USUARIO_COBRANCA (CODIGO_EMPRESA, USUARIO) VALUES (1, 'KARVO')");
        EXPECT_EQ(receivables::PodeExcluirComentario(*session, 1, c.autor, "KARVO"), c.pode)
            << c.proprio << c.outros << c.listado << " " << c.autor;
    }
    // A company without sales parameters deletes nothing.
    EXPECT_FALSE(receivables::PodeExcluirComentario(*session, 99, "KARVO", "KARVO"));
}

}  // namespace
