######## Relação de Comprovantes não fiscais ########
    
   Ativo?        Título         D A C P  Vinculado?  Pg   CNFs  Cancel   
                       
0)   S    SANGRIA               N N S N      N       00  000003 000000
1)   S    CONTA DE LUZ          N N S S      S       01  000001 000001
Ocorreu o erro de número 115
    
TOTALIZADORES:
    
          Venda  NF         Acréscimos         Descontos        Cancelamentos 
                            
0)                30,00               0,00               0,00               0,00
1)                45,00               0,00               0,00              45,00
