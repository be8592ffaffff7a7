<!DOCTYPE html>
<html lang="zh-CN">
<head><meta charset="utf-8"><title>我的银行</title><link rel="stylesheet" href="/style.css"></head>
<body>
<header><h1>我的银行</h1><p>本地测试大厅</p></header>
<main><section><h2>存取与转账</h2>
<ul><li>游戏币存在保险箱里，游戏中输掉的只是身上的游戏币。</li>
<li>进入游戏房间后，点击房间的“银行”按钮，可以存入、取出、转账和修改保险箱密码。</li>
<li>转账前请认真核实对方ID；确认框倒计时结束即视为取消，不会转出。</li></ul></section>
<section><a href="/">返回大厅首页</a></section></main>
</body>
</html>
