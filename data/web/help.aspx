<!DOCTYPE html>
<html lang="zh-CN">
<head><meta charset="utf-8"><title>新手帮助</title><link rel="stylesheet" href="/style.css"></head>
<body>
<header><h1>新手帮助</h1><p>本地测试大厅</p></header>
<main><section><h2>如何开始游戏</h2>
<ul><li>在左侧的游戏列表中选择一个游戏，展开后双击一个房间进入。</li>
<li>在房间里点击一个空座位坐下，等待其他玩家开始。</li>
<li>单击游戏名称，可以查看该游戏的规则。</li></ul></section>
<section><a href="/">返回大厅首页</a></section></main>
</body>
</html>
