import { render } from 'preact';
import { App } from './app/App';
import { ServicesContext } from './app/services';
import { startServices } from './app/startServices';
import { WIDGET_DEFAULTS } from './widgets/registry';
import './styles/base.css';
import './styles/layout.css';
import './styles/widgets.css';
import './styles/panel.css';

// The first render runs in a task of its own: compiling the bundle is one long
// task on a slow machine already, and the cards then follow a few per task.
setTimeout(() =>
  render(
    <ServicesContext.Provider value={startServices(WIDGET_DEFAULTS)}>
      <App />
    </ServicesContext.Provider>,
    document.getElementById('app')!,
  ),
);
